/*
 * Tests the access-point exports: which adapter SetSoftAPInfo writes to ApHost.ini, and how long
 * the calls that start ApHost.exe take. The adapter tests put a device and driver entries into the
 * registry and a listing into the folder, run the driver and read Index and IndexName back. The
 * ApHostRuns tests place a logging host in the folder, and its log shows whether the host had
 * ended when a call returned. The last test calls GetDevicesWaitBound directly in this process,
 * without a driver.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "bridge/ApHostProgram.h"
#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "tests/bridge/BridgeFolder.h"
#include "tests/bridge/NetworkClassRegistry.h"
#include "tests/support/Windows.h"

namespace k3307::test {
namespace {

// Ten characters of this text reach just past the maker's name, to the second letter of the
// chip's. The driver entries below are told apart by that much, so the first one, of another
// maker, does not count as this adapter's product.
constexpr wchar_t Realtek[] = L"Realtek RTL8188CE Wireless LAN 802.11n PCI-E NIC";
constexpr wchar_t RealtekId[] = L"PCI\\VEN_10EC&DEV_8176&SUBSYS_819610EC&REV_01";

// Driver entries: another product first, then three of the adapter's product (the first
// ten characters of their descriptions match it, ignoring case), the last with a
// description longer than the 127 characters that are read of it.
const std::vector<NetworkClassRegistry::DriverEntry> Drivers = {
    {L"Intel(R) Centrino Wireless-N 1030", L"{11111111-1111-1111-1111-111111111111}"},
    {L"REALTEK rtl8188CE, second entry", L"{ABCDEF01-2345-6789-ABCD-EF0123456789}"},
    {Realtek, L"{22222222-2222-2222-2222-222222222222}"},
    {std::wstring(Realtek) + std::wstring(200, L'x'), L"{44444444-4444-4444-4444-444444444444}"},
};

std::string Profile(const std::wstring& path, const wchar_t* key) {
  wchar_t value[256] = {};
  GetPrivateProfileStringW(L"Info", key, L"(missing)", value, 256, path.c_str());
  return ToAnsi(value);
}

// The count is written as given and not derived from the entries, so a test can make the two
// disagree.
std::string Listing(int count, const std::string& entries) {
  return "[Info]\r\nCount=" + std::to_string(count) + "\r\n" + entries;
}

struct Case {
  const char* label;
  std::wstring hardwareIds;  // a multi-string; empty: no adapter of the class
  std::string apHostIni;      // empty: no file
  std::string index;
  std::string indexName;
};

TEST(SetSoftAPInfo, ChoosesTheListedAdapterOfTheVendor) {
  // Entry 0 names a driver of another product and entry 1 names none of the drivers above. Entry 2
  // holds the identifier of the third driver, so it alone can be chosen.
  const std::string three =
      "0=Intel adapter\r\n0-ID=11111111-1111-1111-1111-111111111111}\r\n"
      "1=Other adapter\r\n1-ID=33333333-3333-3333-3333-333333333333}\r\n"
      "2=Realtek adapter\r\n2-ID=22222222-2222-2222-2222-222222222222}\r\n";
  // A listed identifier has no opening brace, so it is matched against the driver's identifier
  // from after that brace, ignoring case. It may be shorter: "ABCDEF01-2345" matches, and by the
  // same rule an empty one does too. One character too many, as in the row ending in "}x", does
  // not. When nothing matches, index 0 is written with the name of entry 0, or "NULL" when there
  // is no such name.
  const Case cases[] = {
      {"Count 3, only adapter 2 matches", RealtekId, Listing(3, three), "2", "Realtek adapter"},
      {"braces and letter case", RealtekId,
       Listing(2, "0=Zero\r\n0-ID=x\r\n1=One\r\n1-ID=abcdef01-2345-6789-abcd-ef0123456789}\r\n"), "1", "One"},
      {"a prefix of the identifier", RealtekId,
       Listing(2, "0=Zero\r\n0-ID=x\r\n1=One\r\n1-ID=ABCDEF01-2345\r\n"), "1", "One"},
      {"longer than the identifier", RealtekId,
       Listing(2, "0=Zero\r\n0-ID=x\r\n1=One\r\n1-ID=22222222-2222-2222-2222-222222222222}x\r\n"), "0", "Zero"},
      {"an empty identifier matches", RealtekId,
       Listing(2, "0=Zero\r\n0-ID=x\r\n1=One\r\n1-ID=\r\n"), "1", "One"},
      {"a driver description longer than 127 characters", RealtekId,
       Listing(2, "0=Zero\r\n0-ID=x\r\n1=One\r\n1-ID=44444444-4444-4444-4444-444444444444}\r\n"), "1", "One"},
      {"another product's identifier", RealtekId,
       Listing(1, "0=Zero\r\n0-ID=x\r\n1=One\r\n1-ID=11111111-1111-1111-1111-111111111111}\r\n"), "0", "Zero"},
      {"Count 0 without a name", RealtekId, Listing(0, "1=One\r\n1-ID=\r\n"), "0", "NULL"},
      {"no ApHost.ini", RealtekId, "", "0", "NULL"},
      {"no adapter of the vendor", L"PCI\\VEN_8086&DEV_0085&SUBSYS_13118086", Listing(3, three), "0",
       "Intel adapter"},
      {"the vendor in lower case", L"PCI\\ven_10ec&dev_8176", Listing(3, three), "0", "Intel adapter"},
      {"no network adapter at all", L"", Listing(3, three), "0", "Intel adapter"},
      {"an identifier list longer than 512 bytes",
       std::wstring(RealtekId) + L'\0' + std::wstring(300, L'X') + L'\0' + std::wstring(200, L'Y'),
       Listing(3, three), "2", "Realtek adapter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    NetworkClassRegistry registry;
    // Without hardware identifiers the driver entries are still written, but no device of the
    // class exists.
    if (!c.hardwareIds.empty()) registry.AddAdapter(c.hardwareIds, Realtek);
    registry.AddDrivers(Drivers);
    BridgeFolder folder;
    if (!c.apHostIni.empty()) folder.Write(L"ApHost.ini", c.apHostIni);
    DriverRun run = folder.Run(L"softap K3307-NO-CONNECT P0123456789");
    EXPECT_EQ(run.Result("SetSoftAPInfo="), "1");
    std::wstring ini = folder.File(L"ApHost.ini");
    EXPECT_EQ(Profile(ini, L"Index"), c.index);
    EXPECT_EQ(Profile(ini, L"IndexName"), c.indexName);
    EXPECT_EQ(Profile(ini, L"SSID"), "K3307-NO-CONNECT");
    EXPECT_EQ(Profile(ini, L"Key"), "P0123456789");
    // The search respects case, as the bridge is expected to: a lower-case vendor is not found,
    // its description is not logged, and the choice falls back to entry 0.
    bool found = c.hardwareIds.find(L"VEN_10EC") != std::wstring::npos;
    EXPECT_EQ(run.HasLine("[K3307] Realtek RTL8188CE Wireless LAN 802.11n PCI-E NIC"), found);
  }
}

// A corrupted Count is no reason to read indexes nobody listed: only the adapters whose
// identifiers the file holds are compared, and the difference is reported.
TEST(SetSoftAPInfo, ACountBeyondTheListedAdaptersComparesOnlyThoseListed) {
  // In the second row only entries 0 and 5 of the counted 7 have an identifier. Entry 5 must still
  // be reached across the gap, and its key "5-id" is found although the case differs. In the first
  // row entry 1 has an identifier that fits no driver, so entry 0 remains.
  const Case cases[] = {
      {"no match, Count 2^31 - 1", RealtekId, Listing(2147483647, "0=Zero\r\n0-ID=x\r\n1=One\r\n1-ID=y\r\n"), "0",
       "Zero"},
      {"a match after a gap", RealtekId,
       Listing(7, "0=Zero\r\n0-ID=x\r\n5=Five\r\n5-id=22222222-2222-2222-2222-222222222222}\r\n"), "5", "Five"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    NetworkClassRegistry registry;
    registry.AddAdapter(c.hardwareIds, Realtek);
    registry.AddDrivers(Drivers);
    BridgeFolder folder;
    folder.Write(L"ApHost.ini", c.apHostIni);
    DriverRun run = folder.Run(L"softap K3307-NO-CONNECT P0123456789");
    EXPECT_EQ(run.Result("SetSoftAPInfo="), "1");
    std::wstring ini = folder.File(L"ApHost.ini");
    EXPECT_EQ(Profile(ini, L"Index"), c.index);
    EXPECT_EQ(Profile(ini, L"IndexName"), c.indexName);
    EXPECT_EQ(run.LinesStartingWith("[K3307] ApHost.ini counts ").size(), 1u);
  }
}

TEST(SetSoftAPInfo, RefusesAValueWithALineBreak) {
  BridgeFolder folder;
  folder.Write(L"ApHost.ini", Listing(1, "0=Zero\r\n0-ID=x\r\n"));
  // Written as it stands, the second value would end the Key line and add a line "Index=7" to the
  // section.
  DriverRun run = folder.Run(L"softap \"K3307-NO-CONNECT\" \"P01\r\nIndex=7\"");
  EXPECT_EQ(run.Result("SetSoftAPInfo="), "0");
  std::wstring ini = folder.File(L"ApHost.ini");
  // The default would read "(missing)", so "0" shows that the index was written even though the
  // key was refused.
  EXPECT_EQ(Profile(ini, L"Index"), "0");
  EXPECT_EQ(Profile(ini, L"Key"), "(missing)");
  EXPECT_EQ(run.LinesStartingWith("[K3307] ApHost.ini [Info] Key not written").size(), 1u);
}

// The access-point host as the bridge starts it: a test host that logs its runs.
class ApHostRuns : public testing::Test {
 protected:
  void SetUp() override { folder.Fake(L"aphost\\ApHost.exe", L"ApHost.exe"); }

  // Runs while the folder still exists, so a host that outlived its test is ended before the
  // folder goes.
  void TearDown() override { EndRunningHosts(); }

  // Ends the hosts of this case that have not ended by themselves, found by the ids they
  // logged; the log goes with them, so no id is used twice.
  void EndRunningHosts() {
    std::string log = HostLog();
    for (std::size_t at = log.find("start "); at != std::string::npos; at = log.find("start ", at + 1)) {
      std::size_t idAt = log.find("pid=", at);
      if (idAt == std::string::npos) break;
      // The length is the position after the last digit, less the start of "pid=" and its 4
      // characters. With "pid=" at 20 and digits from 24 to 27, it is 28 - 20 - 4 = 4.
      std::string id = log.substr(idAt + 4, log.find_first_not_of("0123456789", idAt + 4) - idAt - 4);
      // In a start line the id is followed by " show=", in an end line by the line break, so only
      // an end line matches. The break also keeps id 12 from matching 123.
      bool ended = log.find(" pid=" + id + "\n") != std::string::npos;  // its end line
      if (ended) continue;
      UniqueHandle host(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, std::strtoul(id.c_str(), nullptr, 10)));
      if (host) {
        TerminateProcess(host.get(), 0);
        // Termination only begins with the call above; the wait lets the host go before its log is
        // deleted.
        WaitForSingleObject(host.get(), 5000);
      }
    }
    DeleteFileW(folder.File(L"FakeApHost.log").c_str());
  }

  // Has to come before Run, because the host reads its lifetime once, shortly after it has logged
  // its start.
  void HostLives(int milliseconds) {
    folder.Write(L"FakeApHost.ini", "[Host]\r\nLifeMs=" + std::to_string(milliseconds) + "\r\n");
  }

  std::string HostLog() const { return ReadFileBytes(folder.File(L"FakeApHost.log")); }

  // An absent result reads "(none)", which converts to 0, so the checks for a minimum time fail
  // instead of passing unnoticed.
  static unsigned long Milliseconds(const DriverRun& run, const std::string& name) {
    return std::strtoul(run.Result(name + " ms=").c_str(), nullptr, 10);
  }

  BridgeFolder folder;
};

TEST_F(ApHostRuns, GetDevicesReturnsWhenTheHostHasEnded) {
  HostLives(1000);
  // The host copies this file over ApHost.ini at the very end of its life. Index 1 after the run
  // therefore shows that softap came after the host's end and used the new listing.
  folder.Write(L"ApHost.prepared.ini",
               Listing(2, "0=Zero\r\n0-ID=x\r\n1=One\r\n1-ID=22222222-2222-2222-2222-222222222222}\r\n"));
  NetworkClassRegistry registry;
  registry.AddAdapter(RealtekId, Realtek);
  registry.AddDrivers(Drivers);
  // The file operation records the log as it stood when getdevices returned. Reading the log after
  // the run could not tell whether the host had ended before or after that.
  DriverRun run = folder.Run(L"getdevices file FakeApHost.log softap K3307-NO-CONNECT P0123456789");
  EXPECT_GE(Milliseconds(run, "ExecGetDevices"), 1000ul);
  std::string logThen = run.Result("file FakeApHost.log=");
  // Started hidden, in the program folder, with the switch alone; ended before the call returned.
  EXPECT_NE(logThen.find("start -GetDevices pid="), std::string::npos) << logThen;
  EXPECT_NE(logThen.find("show=0 cwd=" + std::string(folder.Path().begin(), folder.Path().end())),
            std::string::npos) << logThen;
  EXPECT_NE(logThen.find("end -GetDevices"), std::string::npos) << logThen;
  EXPECT_EQ(Profile(folder.File(L"ApHost.ini"), L"Index"), "1");
  EXPECT_EQ(Profile(folder.File(L"ApHost.ini"), L"IndexName"), "One");
}

TEST_F(ApHostRuns, GetDevicesGivesUpAtTheBound) {
  // The lifetime is far above the bound of 1500 ms, so a wait between the two can only have ended
  // at the bound.
  HostLives(20000);
  DriverRun run = folder.Run(L"env K3307_APHOST_WAIT_MS 1500 getdevices file FakeApHost.log");
  unsigned long waited = Milliseconds(run, "ExecGetDevices");
  EXPECT_GE(waited, 1500ul);
  EXPECT_LT(waited, 20000ul);
  EXPECT_EQ(run.Result("file FakeApHost.log=").find("end"), std::string::npos) << "the host still ran";
  EXPECT_EQ(run.LinesStartingWith("[K3307] ApHost.exe -GetDevices still runs after 1500 ms").size(), 1u);
}

TEST_F(ApHostRuns, StartAndStopGiveTheHostTwoSeconds) {
  for (const char* name : {"ExecStartSoftAP", "ExecStopSoftAP"}) {
    SCOPED_TRACE(name);
    // Four times the expected two seconds, so the host is still alive when the call returns and
    // its log has no end line yet.
    HostLives(8000);
    bool start = std::string(name) == "ExecStartSoftAP";
    DriverRun run = folder.Run(start ? L"startap file FakeApHost.log" : L"stopap file FakeApHost.log");
    unsigned long waited = Milliseconds(run, name);
    // Leaves 100 ms of tolerance below the two seconds.
    EXPECT_GE(waited, 1900ul);
    std::string logThen = run.Result("file FakeApHost.log=");
    EXPECT_NE(logThen.find(start ? "start -StartSoftAP" : "start -StopSoftAP"), std::string::npos) << logThen;
    EXPECT_EQ(logThen.find("end"), std::string::npos) << "returned while the host still ran";
    // Clears the log between the rounds; otherwise the second export would be judged by lines of
    // the first, and the old host would run on.
    EndRunningHosts();
  }
}

TEST(ApHostMissing, TheExportsReturnAtOnceAndSilently) {
  BridgeFolder folder;
  DriverRun run = folder.Run(L"startap stopap getdevices softap K3307-NO-CONNECT P0123456789");
  // The limit lies just under the two-second pause given to a running host, so a call that paused
  // without one would exceed it.
  for (const char* name : {"ExecStartSoftAP ms=", "ExecStopSoftAP ms=", "ExecGetDevices ms="})
    EXPECT_LT(std::strtoul(run.Result(name).c_str(), nullptr, 10), 1900ul) << name << " did not pause";
  EXPECT_TRUE(run.Boxes.empty());
  // The host wrote no listing, so softap itself creates the file with the fallback values.
  EXPECT_EQ(Profile(folder.File(L"ApHost.ini"), L"Index"), "0");
  EXPECT_EQ(Profile(folder.File(L"ApHost.ini"), L"IndexName"), "NULL");
}

// A whole decimal number from 1 to 60000 is taken as it is. Zero, a negative number, trailing
// letters, an empty text and a number too large to hold all give 60000, and so does 60001, because
// the variable cannot lengthen the wait.
TEST(GetDevicesWaitBound, OnlyShortensTheDefault) {
  struct Row {
    const wchar_t* value;
    DWORD bound;
  } rows[] = {
      {nullptr, 60000}, {L"1500", 1500}, {L"1", 1}, {L"60000", 60000}, {L"60001", 60000},
      {L"0", 60000},    {L"-5", 60000},  {L"15x", 60000}, {L"", 60000}, {L"99999999999999999999", 60000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << (row.value ? row.value : L"(unset)"));
    // A null value removes the variable, which is how the first row tests the unset state.
    SetEnvironmentVariableW(bridge::GetDevicesWaitVariable, row.value);
    EXPECT_EQ(bridge::GetDevicesWaitBound(), row.bound);
  }
  // The variable would otherwise stay set for the rest of this test process.
  SetEnvironmentVariableW(bridge::GetDevicesWaitVariable, nullptr);
}

}  // namespace
}  // namespace k3307::test
