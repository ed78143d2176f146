/*
 * Checks the records that Scan makes from scripted interfaces, networks and access points. A
 * scenario sets what the service reports, Scan fills its list, and Records copies that list into
 * Seen values, which are compared whole with expected ones built by Listed and WithAccessPoint.
 * Scan reuses one list, so its content has to be read before the next scan. Many cases turn on the
 * rule that an access point joins the first record with its name, or else makes a record of its
 * own.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "common/DebugOutput.h"
#include "tests/support/DebugCapture.h"
#include "tests/wlanscan/Scout.h"

namespace k3307::test {
namespace {

// Compared as a whole line, so the newline at the end is part of the match.
constexpr char BssListLine[] = "something is wrong with WlanGetNetworkBssList()\n";

using ScanTest = ScoutTest;

// The record of a network that no access point has joined: MAC and link quality keep the -1 that
// Seen starts with. With signal -1 and an empty auth it also serves as the base for a record made
// from an access point alone.
Seen Listed(std::wstring ssid, int signal, bool connected, std::wstring auth) {
  Seen seen;
  seen.ssid = std::move(ssid);
  seen.signalQuality = signal;
  seen.connected = connected;
  seen.auth = std::move(auth);
  return seen;
}

// Sets just the two fields an access point supplies. Signal quality, connected state and
// authentication stay as the network list gave them, even when the two qualities differ.
Seen WithAccessPoint(Seen seen, std::array<int, 6> mac, int link) {
  seen.mac = mac;
  seen.linkQuality = link;
  return seen;
}

TEST_F(ScanTest, NoServiceOrNoInterfaceGivesAnEmptyList) {
  // A scan with records first, so each case proves the list is emptied.
  const std::string full = Interface() + Network("Home", 3, 80, 7, "Home");
  struct Case { const char* label; std::string scenario; } cases[] = {
      {"no interface", ""},
      {"WlanOpenHandle fails (service not running)", "[Service]\nWlanOpenHandle=1062\n" + Interface() + Network("Home", 3, 80, 7)},
      {"WlanEnumInterfaces fails", "[Service]\nWlanEnumInterfaces=5\n" + Interface() + Network("Home", 3, 80, 7)},
  };
  WlanScenario scenario(full);
  // Kept to compare addresses later: callers may hold on to this pointer across scans.
  WlanNetworkList* first = scout.Scan();
  ASSERT_EQ(first->size(), 1u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Refills the list before each case. Without this, the second case would start from the list
    // the first one had emptied and would prove nothing.
    scenario.Rewrite(full);
    ASSERT_EQ(scout.Scan()->size(), 1u);
    scenario.Rewrite(c.scenario);
    WlanNetworkList* list = scout.Scan();
    EXPECT_EQ(list, first) << "Scan hands out the same list every time";
    EXPECT_TRUE(list->empty());
  }
}

TEST_F(ScanTest, AvailableNetworksBecomeRecordsInOrder) {
  // Bit 0 of Flags means connected and bit 1 means that a profile exists, so 3 and 1 give
  // connected while 0 and 2 do not. The network with signal 0 is still connected: the state comes
  // from the flag, not from the signal.
  WlanScenario scenario(Interface() + Network("Home", 3, 80, 7, "Home") + Network("Open", 0, 20, 1) +
                        Network("Saved", 2, 55, 4, "Saved") + Network("Flag", 1, 0, 6));
  EXPECT_EQ(Records(*scout.Scan()), (std::vector<Seen>{
                                        Listed(L"Home", 80, true, L"RSNA_PSK"),
                                        Listed(L"Open", 20, false, L"80211_OPEN"),
                                        Listed(L"Saved", 55, false, L"WPA_PSK"),
                                        Listed(L"Flag", 0, true, L"RSNA"),
                                    }));
}

TEST_F(ScanTest, AuthenticationNames) {
  // The rows include the neighbours of the named values. Of the high range only its two ends have
  // names, so 0x80000001 and 0xFFFFFFFE are unknown just as 0 and 8 are.
  struct Row { unsigned long value; const wchar_t* name; } rows[] = {
      {0, L"UNKNOW"}, {1, L"80211_OPEN"}, {2, L"80211_SHARED_KEY"}, {3, L"WPA"}, {4, L"WPA_PSK"},
      {5, L"WPA_NONE"}, {6, L"RSNA"}, {7, L"RSNA_PSK"}, {8, L"UNKNOW"}, {0x80000000, L"IHV_START"},
      {0x80000001, L"UNKNOW"}, {0xFFFFFFFE, L"UNKNOW"}, {0xFFFFFFFF, L"IHV_END"},
  };
  std::string text = Interface();
  // The value in hex makes each name distinct, such as net80000000, and all rows go through one
  // scan.
  for (const auto& row : rows) text += Network(Format("net%lx", row.value), 0, 50, row.value);
  WlanScenario scenario(text);
  std::vector<Seen> records = Records(*scout.Scan());
  // The loop pairs records with rows by position, so a differing count has to stop the test before
  // it indexes past either one.
  ASSERT_EQ(records.size(), std::size(rows));
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(Format("algorithm 0x%lx", rows[i].value));
    EXPECT_EQ(records[i].auth, rows[i].name);
  }
}

// The last access point wins, not the strongest: Home gets link quality 70, then 40, and ends with
// 40. A record made from an access point alone has signal -1 and no authentication name, since
// only the network list supplies those. AccessPoint takes no extra text, so the ad hoc case
// appends its BssType line straight after that section.
TEST_F(ScanTest, AccessPointsMergeIntoTheirNetwork) {
  struct Case { const char* label; std::string scenario; std::vector<Seen> expected; } cases[] = {
      {"several access points of one network: the last one's MAC and link quality",
       Interface() + Network("Home", 3, 80, 7, "Home") + AccessPoint("Home", "00-1A-2B-3C-4D-5E", 70) +
           AccessPoint("Home", "00-1A-2B-3C-4D-5F", 40),
       {WithAccessPoint(Listed(L"Home", 80, true, L"RSNA_PSK"), {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5F}, 40)}},
      {"the name matches without regard to ASCII case",
       Interface() + Network("Home", 0, 80, 7) + AccessPoint("hOME", "02-00-00-00-00-01", 66),
       {WithAccessPoint(Listed(L"Home", 80, false, L"RSNA_PSK"), {2, 0, 0, 0, 0, 1}, 66)}},
      {"an access point of a network not listed: a record of its own",
       Interface() + Network("Home", 3, 80, 7) + AccessPoint("Elsewhere", "FF-EE-DD-CC-BB-AA", 12),
       {Listed(L"Home", 80, true, L"RSNA_PSK"),
        WithAccessPoint(Listed(L"Elsewhere", -1, false, L""), {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA}, 12)}},
      {"a hidden network and two hidden access points: one record, the second one's MAC",
       Interface() + Network("", 0, 35, 7) + AccessPoint("", "02-00-00-00-00-01", 30) +
           AccessPoint("", "02-00-00-00-00-02", 31),
       {WithAccessPoint(Listed(L"", 35, false, L"RSNA_PSK"), {2, 0, 0, 0, 0, 2}, 31)}},
      {"access points of every BSS type are asked for, ad hoc ones too",
       Interface() + Network("Party", 0, 25, 1, "", "BssType=2\n") +
           AccessPoint("Party", "02-00-00-00-00-0A", 22) + "BssType=2\n",
       {WithAccessPoint(Listed(L"Party", 25, false, L"80211_OPEN"), {2, 0, 0, 0, 0, 0x0A}, 22)}},
      {"two listed entries of one network: access points merge into the first",
       Interface() + Network("Home", 0, 60, 7) + Network("Home", 3, 80, 7, "Home") +
           AccessPoint("Home", "02-00-00-00-00-03", 77),
       {WithAccessPoint(Listed(L"Home", 60, false, L"RSNA_PSK"), {2, 0, 0, 0, 0, 3}, 77),
        Listed(L"Home", 80, true, L"RSNA_PSK")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WlanScenario scenario(c.scenario);
    EXPECT_EQ(Records(*scout.Scan()), c.expected);
  }
}

// Listed networks are appended without merging, while access points search the records of all
// interfaces so far. Home first gets link quality 70 from its own interface; the second interface
// then adds another Home, but its access point finds the first record and overwrites it with 45.
// The second Home keeps -1 for MAC and link quality.
TEST_F(ScanTest, TwoInterfacesFollowOneAnother) {
  WlanScenario scenario(Interface() + Network("Home", 3, 80, 7, "Home") + AccessPoint("Home", "02-00-00-00-01-01", 70) +
                        AccessPoint("Lonely", "02-00-00-00-01-02", 10) +
                        Interface() + Network("Home", 0, 50, 7) + Network("Other", 0, 40, 4) +
                        AccessPoint("Home", "02-00-00-00-02-01", 45));
  EXPECT_EQ(Records(*scout.Scan()),
            (std::vector<Seen>{
                // The second interface's access point of Home merges into the first record.
                WithAccessPoint(Listed(L"Home", 80, true, L"RSNA_PSK"), {2, 0, 0, 0, 2, 1}, 45),
                WithAccessPoint(Listed(L"Lonely", -1, false, L""), {2, 0, 0, 0, 1, 2}, 10),
                Listed(L"Home", 50, false, L"RSNA_PSK"),
                Listed(L"Other", 40, false, L"WPA_PSK"),
            }));
}

TEST_F(ScanTest, ASecondScanReplacesTheFirstOnesRecords) {
  WlanScenario scenario(Interface() + Network("One", 0, 10, 1) + Network("Two", 0, 20, 1) + Network("Three", 0, 30, 1));
  ASSERT_EQ(scout.Scan()->size(), 3u);
  scenario.Rewrite(Interface() + Network("Four", 1, 40, 7));
  EXPECT_EQ(Records(*scout.Scan()), (std::vector<Seen>{Listed(L"Four", 40, true, L"RSNA_PSK")}));
}

// One failing query costs only its own part of the result. In the second case the first interface
// supplies Home and the second only an access point, which still merges into it with link quality
// 33.
TEST_F(ScanTest, FailingQueriesOfOneInterface) {
  // bssLines is the number of debugger lines expected for failed BSS queries; a failed network
  // list adds none.
  struct Case { const char* label; std::string scenario; std::vector<Seen> expected; int bssLines; } cases[] = {
      {"BSS list fails: the networks stay, a debugger line",
       Interface("WlanGetNetworkBssList=5\n") + Network("Home", 3, 80, 7, "Home") + AccessPoint("Home", "02-00-00-00-00-01", 70),
       {Listed(L"Home", 80, true, L"RSNA_PSK")}, 1},
      {"BSS list fails on the first interface only: the second is still scanned",
       Interface("WlanGetNetworkBssList=5\n") + Network("Home", 3, 80, 7, "Home") +
           Interface() + AccessPoint("Home", "02-00-00-00-00-02", 33),
       {WithAccessPoint(Listed(L"Home", 80, true, L"RSNA_PSK"), {2, 0, 0, 0, 0, 2}, 33)}, 1},
      {"available list fails: its access points still make records",
       Interface("WlanGetAvailableNetworkList=5\n") + Network("Home", 3, 80, 7, "Home") +
           AccessPoint("Home", "02-00-00-00-00-01", 70),
       {WithAccessPoint(Listed(L"Home", -1, false, L""), {2, 0, 0, 0, 0, 1}, 70)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WlanScenario scenario(c.scenario);
    // Has to exist before Scan runs, or the lines Scan writes would be missed.
    DebugCapture debug;
    EXPECT_EQ(Records(*scout.Scan()), c.expected);
    int lines = 0;
    // Adds one for each exact match, so other debugger output does not disturb the count.
    for (const auto& line : debug.Lines()) lines += line == BssListLine;
    EXPECT_EQ(lines, c.bssLines) << debug.Text();
  }
}

TEST_F(ScanTest, SsidText) {
  // Octet 0x80 is the euro sign in code page 1252 but not in every other one, so elsewhere the
  // expected texts would not hold.
  ASSERT_EQ(GetACP(), 1252u) << "the cases assume the Western code page";
  // An SSID has at most 32 octets, so this one fills the field and leaves no zero octet behind it.
  const std::string longest(32, 'x');
  // The extra text follows the network's own lines and lets the claimed length differ from the
  // octets given: a claim of 3 turns abcdef into abc.
  struct Case { const char* label; std::string ssid; std::string extra; std::wstring expected; } cases[] = {
      {"32 octets survive whole", longest, "", std::wstring(32, L'x')},
      {"a claimed length above 32 is read as 32", longest, "SSIDLength=40\n", std::wstring(32, L'x')},
      {"a claimed length cuts the octets", "abcdef", "SSIDLength=3\n", L"abc"},
      {"octets above 0x7F are read in the ANSI code page", "caf\\xE9 \\x80", "", L"caf\u00e9 \u20ac"},
      {"UTF-8 octets are not decoded as UTF-8", "\\xC3\\xA9", "", L"\u00c3\u00a9"},
      {"the name ends at the first zero octet", "ab\\x00cd", "", L"ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WlanScenario scenario(Interface() + Network(c.ssid, 0, 50, 7, "", c.extra));
    WlanNetworkList* list = scout.Scan();
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(std::wstring((*list)[0]->SSID), c.expected);
    // The last unit has to be zero even for the longest name, because readers such as the line
    // above stop only at a zero.
    EXPECT_EQ((*list)[0]->SSID[WlanSsidUnits - 1], L'\0');
  }
}

// The claimed 33 is read as 32, so both lists yield the same name. If the two lists treated the
// length differently, the access point would make a second record.
TEST_F(ScanTest, MergingUsesTheSameSsidText) {
  // A 32-octet name claimed longer in one list and exact in the other is one network.
  const std::string longest(32, 'q');
  WlanScenario scenario(Interface() + Network(longest, 0, 50, 7, "", "SSIDLength=33\n") +
                        AccessPoint(longest, "02-00-00-00-00-09", 60));
  EXPECT_EQ(Records(*scout.Scan()),
            (std::vector<Seen>{WithAccessPoint(Listed(std::wstring(32, L'q'), 50, false, L"RSNA_PSK"), {2, 0, 0, 0, 0, 9}, 60)}));
}

// Removing a variable that is not set fails with ERROR_ENVVAR_NOT_FOUND, which serves this test
// just as well as removing it.
TEST_F(ScanTest, TheStagedScenarioIsAConnectedSecuredHomeNetwork) {
  // Without a scenario of its own the service reads the one staged beside it, which a
  // person trying the wizard sees.
  ASSERT_TRUE(SetEnvironmentVariableW(L"K3307_WLAN_SCENARIO", nullptr) || GetLastError() == ERROR_ENVVAR_NOT_FOUND);
  std::vector<Seen> records = Records(*scout.Scan());
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0], WithAccessPoint(Listed(L"HomeNetwork", 92, true, L"RSNA_PSK"), {2, 0x4B, 0x33, 0x30, 0x37, 1}, 92));
  // Other networks may be listed after the first, but none of them may be connected.
  EXPECT_EQ(std::count_if(records.begin(), records.end(), [](const Seen& seen) { return seen.connected; }), 1);
}

}  // namespace
}  // namespace k3307::test
