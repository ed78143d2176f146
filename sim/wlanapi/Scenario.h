#pragma once
#include <windows.h>
#include <wlanapi.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace k3307::wlansim {

// What the scripted service answers, as read from a scenario file (README.md).

struct ScriptedNetwork {
  std::string ssid;        // the octets as broadcast
  ULONG ssidLength = 0;    // the length reported; may claim more than the 32 octets held
  DWORD flags = 0;         // bit 0 connected, bit 1 has a profile
  ULONG signalQuality = 0;
  DWORD authAlgorithm = DOT11_AUTH_ALGO_80211_OPEN;
  DWORD cipherAlgorithm = DOT11_CIPHER_ALGO_NONE;
  bool securityGiven = false;
  bool securityEnabled = false;
  std::wstring profile;
  DOT11_BSS_TYPE bssType = dot11_BSS_type_infrastructure;
  bool connectable = true;
  ULONG accessPoints = 0;  // of this interface with the same SSID octets
};

struct ScriptedAccessPoint {
  std::string ssid;
  ULONG ssidLength = 0;
  BYTE bssid[6] = {};
  ULONG linkQuality = 0;
  DOT11_BSS_TYPE bssType = dot11_BSS_type_infrastructure;
  bool rssiGiven = false;
  LONG rssi = 0;
  ULONG frequencyKhz = 2437000;
};

// Failure codes by call name ("WlanConnect"); a call not listed succeeds.
using Failures = std::map<std::string, DWORD>;

struct ScriptedInterface {
  GUID id{};
  std::wstring description;
  bool stateGiven = false;
  WLAN_INTERFACE_STATE state = wlan_interface_state_disconnected;
  Failures failures;
  std::vector<ScriptedNetwork> networks;
  std::vector<ScriptedAccessPoint> accessPoints;
};

struct Scenario {
  // Where the file was read from; a relative connect log lies beside it.
  std::wstring directory;
  std::wstring connectLog = L"wlanapi-connect.log";
  Failures failures;
  std::vector<ScriptedInterface> adapters;

  // The code a call fails with (0: answer normally); an adapter's own entry wins.
  DWORD Failure(const char* call, const ScriptedInterface* adapter = nullptr) const;
  const ScriptedInterface* FindInterface(const GUID& id) const;
  std::wstring ConnectLogPath() const;
};

// Receives the line number and text of every problem found in a scenario.
using Complaint = std::function<void(int line, const std::string& problem)>;

// Reads a scenario's text (UTF-8); lines it cannot use are reported and skipped.
Scenario ParseScenario(std::string_view text, const Complaint& complain);

}  // namespace k3307::wlansim
