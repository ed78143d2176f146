#pragma once
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sim/ScriptedWlan.h"
#include "wlanscan/WlanNetworkList.h"

namespace k3307::test {

// The staged WlanScout.dll with the scripted WLAN service beside it, bound by name as
// its callers bind it.
struct Scout {
  ScanProc Scan = nullptr;
  ConnetWithSSIDProc ConnetWithSSID = nullptr;
  TestAddProc TestAdd = nullptr;

  static const Scout& Get();
};

// A record as read through the shared declaration.
struct Seen {
  std::wstring ssid;
  std::array<int, 6> mac{-1, -1, -1, -1, -1, -1};
  int linkQuality = -1;
  int signalQuality = -1;
  bool connected = false;
  std::wstring auth;

  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& seen, std::ostream* out);

std::vector<Seen> Records(const WlanNetworkList& list);

// Scenario pieces (sim/wlanapi/README.md).
std::string Interface(const std::string& extra = "");
std::string Network(const std::string& ssid, unsigned flags, unsigned signal, unsigned long auth,
                    const std::string& profile = "", const std::string& extra = "");
std::string AccessPoint(const std::string& ssid, const std::string& bssid, unsigned quality);

// Every scanner test ends with the service's handles closed and its memory given back.
class ScoutTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  const Scout& scout = Scout::Get();
};

}  // namespace k3307::test
