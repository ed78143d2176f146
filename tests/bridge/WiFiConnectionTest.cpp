/*
 * Runs a driver program against staged libraries and a scripted WLAN service, and checks which
 * network is reported as connected and which trace lines appear. Each case fills a new
 * BridgeFolder with libraries and a scenario file first and starts the driver afterwards. The
 * driver's result line gives the return value and the outputs, while CheckLines filters the trace
 * for comparison with lists built by Block and Join.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/bridge/BridgeFolder.h"

namespace k3307::test {
namespace {

constexpr char Check[] = "[K3307] CheckWiFiConnection";
constexpr char Header[] = "[K3307] -------- WiFi Information --------";
constexpr char Footer[] = "[K3307] -----------------------------------";

// The check's own lines, from its first line on: the scanner and the service may write
// lines of their own in between.
std::vector<std::string> CheckLines(const DriverRun& run) {
  // Drops what comes before the first Check line, even if it looks like a network line. Later
  // Check lines are kept, so a check that ran twice would show up as a difference.
  std::vector<std::string> lines;
  bool started = false;
  for (const auto& line : run.Lines) {
    started = started || line == Check;
    // A backward search from position 0 can match just at the start, so this tests for the prefix
    // without scanning the line.
    if (started && (line == Check || line == Header || line == Footer || line.rfind("SSID:", 0) == 0))
      lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Block(const std::string& traceLine) { return {Header, traceLine, Footer}; }

// Flattens the parts in order: one Check line and two blocks of three lines make seven lines.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct Case {
  const char* label;
  std::string scenario;
  std::string result;
  std::vector<std::string> lines;
};

// The lowest bit of Flags decides: 1 and 3 read as connected, 0 and 2 do not, 2 alone being the
// mark for a stored profile. The walk ends at the first connected network, so "Later" has no
// block. Without a matching access point the Mac is six groups of ffffffff, and with no connection
// the caller's outputs stay as they were.
TEST(CheckWiFiConnection, ReportsTheFirstConnectedNetwork) {
  const Case cases[] = {
      {"the second of two networks connected",
       "[Interface]\n"
       "[Network]\nSSID=Neighbour\nFlags=0\nAuthAlgorithm=4\n"
       "[Network]\nSSID=Office\nFlags=3\nAuthAlgorithm=7\nProfile=Office\n"
       "[Network]\nSSID=Later\nFlags=0\nAuthAlgorithm=1\n"
       "[AccessPoint]\nSSID=Neighbour\nBSSID=02-4B-33-30-37-02\nLinkQuality=48\n"
       "[AccessPoint]\nSSID=Office\nBSSID=02-4B-33-30-37-A1\nLinkQuality=92\n",
       "1 ssid=Office auth=RSNA_PSK",
       Join({{Check},
             Block("SSID:Neighbour    Connected:No   Mac:02-4b-33-30-37-02  AuthAlgorithm:WPA_PSK  "),
             Block("SSID:Office    Connected:Yes   Mac:02-4b-33-30-37-a1  AuthAlgorithm:RSNA_PSK  ")})},
      {"connected without access-point data",
       "[Interface]\n[Network]\nSSID=Quiet\nFlags=1\nAuthAlgorithm=6\n",
       "1 ssid=Quiet auth=RSNA",
       Join({{Check},
             Block("SSID:Quiet    Connected:Yes   "
                   "Mac:ffffffff-ffffffff-ffffffff-ffffffff-ffffffff-ffffffff  AuthAlgorithm:RSNA  ")})},
      {"an algorithm outside the table",
       "[Interface]\n[Network]\nSSID=Future\nFlags=1\nAuthAlgorithm=9\n"
       "[AccessPoint]\nSSID=Future\nBSSID=00:00:00:00:00:01\nLinkQuality=60\n",
       "1 ssid=Future auth=UNKNOW",
       Join({{Check}, Block("SSID:Future    Connected:Yes   Mac:00-00-00-00-00-01  AuthAlgorithm:UNKNOW  ")})},
      {"no network connected",
       "[Interface]\n[Network]\nSSID=Neighbour\nFlags=2\nAuthAlgorithm=4\n",
       "0 ssid=untouched auth=untouched",
       Join({{Check}, Block("SSID:Neighbour    Connected:No   "
                            "Mac:ffffffff-ffffffff-ffffffff-ffffffff-ffffffff-ffffffff  AuthAlgorithm:WPA_PSK  ")})},
      {"no scanner data", "; a service without interfaces\n",
       "0 ssid=untouched auth=untouched", {Check}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BridgeFolder folder;
    folder.AllLibraries().Write(L"wlanapi-scenario.ini", c.scenario);
    DriverRun run = folder.Run(L"init check");
    // Initialisation succeeds even for a service without interfaces, so the 0 in that case comes
    // from the check itself.
    EXPECT_EQ(run.Result("InitInterface="), "1");
    EXPECT_EQ(run.Result("CheckWiFiConnection="), c.result);
    EXPECT_EQ(CheckLines(run), c.lines);
  }
}

// A network name of 32 octets arrives whole in buffers of the least declared size.
TEST(CheckWiFiConnection, ANameOf32OctetsFitsTheLeastBuffers) {
  // 32 octets is the longest SSID that 802.11 allows, so no real name needs more room.
  const std::string name(32, 'N');
  BridgeFolder folder;
  folder.AllLibraries().Write(L"wlanapi-scenario.ini",
                              "[Interface]\n[Network]\nSSID=" + name + "\nFlags=1\nAuthAlgorithm=7\n");
  DriverRun run = folder.Run(L"init checkleast");
  EXPECT_EQ(run.Result("CheckWiFiConnection="), "1 ssid=" + name + " guards kept");
}

// What every start of the staged program folder sees, as the run command starts it.
TEST(CheckWiFiConnection, ReportsTheDefaultScenariosHomeNetwork) {
  // Uses the staged scenario unchanged, so an edit to that file that alters its connected network
  // has to be matched here.
  BridgeFolder folder;
  folder.AllLibraries().Staged(L"wlanapi-scenario.ini");
  DriverRun run = folder.Run(L"init check");
  EXPECT_EQ(run.Result("CheckWiFiConnection="), "1 ssid=HomeNetwork auth=RSNA_PSK");
}

// Without a usable scanner the PC counts as not on Wi-Fi, and nothing is called through
// the broken binding.
TEST(CheckWiFiConnection, WithoutAUsableScannerNoNetworkIsConnected) {
  struct Row {
    const char* label;
    bool fakeScanner;
    std::wstring operations;
  } rows[] = {
      {"WlanScout.dll missing", false, L"init check"},
      {"Scan missing", true, L"init check"},
      {"before InitInterface", false, L"check"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    BridgeFolder folder;
    // Picks the libraries one by one, because AllLibraries would bring a working scanner along.
    // WlanScout.dll is therefore absent unless the row puts in the one that lacks Scan.
    folder.Staged(L"BoardWmi.dll").Staged(L"TvInterface.dll");
    if (row.fakeScanner) folder.Fake(L"noscan\\WlanScout.dll", L"WlanScout.dll");
    DriverRun run = folder.Run(row.operations);
    // The exit code and the results mean something just for a driver that has ended, so a hang
    // stops the test here.
    ASSERT_TRUE(run.Ended);
    EXPECT_EQ(run.ExitCode, 0u);
    EXPECT_EQ(run.Result("CheckWiFiConnection="), "0 ssid=untouched auth=untouched");
    EXPECT_EQ(CheckLines(run), std::vector<std::string>{Check});
  }
}

}  // namespace
}  // namespace k3307::test
