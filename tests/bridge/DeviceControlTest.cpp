/*
 * Tests the bridge's device exports by running the driver with a list of operations and comparing
 * its result lines, its debugger lines and the files in its folder with what each case expects.
 * Each case builds its own BridgeFolder, so files written by one cannot reach another. Operations
 * run in the order they are listed, which is why init stands first wherever the libraries are
 * wanted. The last test leaves init out or lets it fail on purpose.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/TextConversion.h"
#include "tests/bridge/BridgeFolder.h"

namespace k3307::test {
namespace {

// The default text keeps an absent key or section apart from a key that is present but empty.
std::string Profile(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
  wchar_t value[512] = {};
  GetPrivateProfileStringW(section, key, L"(missing)", value, 512, path.c_str());
  return ToAnsi(value);
}

// RefuseANullText looks for exactly these bytes in the file afterwards, so line ends and key order
// matter here.
constexpr char OldWiFi[] = "[WiFi]\r\nSSID=OldNet\r\nPassword=oldpass\r\nKey=WPA_PSK\r\n";

TEST(SetCurrentWiFiInfo, OnlyTheLowByteOfTheFlagAsksForABackup) {
  // Flags 0x100 and 0xFF00 are not zero, yet their low byte is 0 and no backup may appear. 0x101
  // has the low byte 1 and must make one.
  struct Case {
    const wchar_t* flag;
    bool backup;
  } cases[] = {{L"0", false}, {L"1", true}, {L"0x100", false}, {L"0x101", true}, {L"0xFF00", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flag);
    BridgeFolder folder;
    folder.AllLibraries().Write(L"ConnectInfo.ini", OldWiFi);
    DriverRun run = folder.Run(std::wstring(L"init wifi Home secret RSNA_PSK ") + c.flag);
    // Stops here when start-up fails, since the file checks below would then say nothing about the
    // flag.
    ASSERT_EQ(run.Result("InitInterface="), "1");
    std::wstring file = folder.File(L"ConnectInfo.ini");
    EXPECT_EQ(Profile(file, L"WiFi", L"SSID"), "Home");
    EXPECT_EQ(Profile(file, L"WiFi", L"Password"), "secret");
    EXPECT_EQ(Profile(file, L"WiFi", L"Key"), "RSNA_PSK");
    // The backup has to hold the values from before the call, not the ones just set.
    EXPECT_EQ(Profile(file, L"WiFi-BAK", L"SSID"), c.backup ? "OldNet" : "(missing)");
    EXPECT_EQ(Profile(file, L"WiFi-BAK", L"Password"), c.backup ? "oldpass" : "(missing)");
  }
}

// A null text is refused with a line; the stored data stays as it was.
TEST(Exports, RefuseANullText) {
  // The result line of SetCurrentWiFiInfo carries no value, so a refusal shows only in the
  // debugger line; SetSoftAPInfo answers 0 as well. Each text argument takes its turn at being
  // null.
  struct Case {
    std::wstring operation;
    std::string result;
    std::string line;
  } cases[] = {
      {L"wifi (null) secret RSNA_PSK 1", "SetCurrentWiFiInfo", "[K3307] SetCurrentWiFiInfo refused: a null text\n"},
      {L"wifi Home (null) RSNA_PSK 0", "SetCurrentWiFiInfo", "[K3307] SetCurrentWiFiInfo refused: a null text\n"},
      {L"wifi Home secret (null) 0", "SetCurrentWiFiInfo", "[K3307] SetCurrentWiFiInfo refused: a null text\n"},
      {L"softap (null) P0123456789", "SetSoftAPInfo=0", "[K3307] SetSoftAPInfo refused: a null text\n"},
      {L"softap K3307-NO-CONNECT (null)", "SetSoftAPInfo=0", "[K3307] SetSoftAPInfo refused: a null text\n"},
  };
  const std::string apHost = "[Info]\r\nCount=0\r\nSSID=Before\r\nKey=P9999999999\r\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.operation);
    BridgeFolder folder;
    folder.AllLibraries().Write(L"ConnectInfo.ini", OldWiFi).Write(L"ApHost.ini", apHost);
    DriverRun run = folder.Run(L"init " + c.operation);
    EXPECT_EQ(run.Results, (std::vector<std::string>{"InitInterface=1", c.result}));
    EXPECT_TRUE(run.HasLine(c.line));
    // Finding the old text at position 0 means the file still begins with the untouched section,
    // while additions after it are allowed. ApHost.ini below has to match as a whole.
    EXPECT_EQ(ReadFileBytes(folder.File(L"ConnectInfo.ini")).find(OldWiFi), 0u);
    EXPECT_EQ(ReadFileBytes(folder.File(L"ApHost.ini")), apHost);
  }
}

// The library receives at most 255 bytes per value; a longer one is cut and said so.
TEST(SetCurrentWiFiInfo, CutsAValueThatDoesNotFitItsBuffer) {
  BridgeFolder folder;
  folder.AllLibraries();
  // 300 characters are 45 more than fit, so exactly the first 255 must arrive in the file.
  std::wstring longPassword(300, L'p');
  DriverRun run = folder.Run(L"init wifi Home " + longPassword + L" RSNA_PSK 0");
  EXPECT_EQ(Profile(folder.File(L"ConnectInfo.ini"), L"WiFi", L"Password"), std::string(255, 'p'));
  EXPECT_EQ(Profile(folder.File(L"ConnectInfo.ini"), L"WiFi", L"SSID"), "Home");
  EXPECT_EQ(run.LinesStartingWith("[K3307] SetCurrentWiFiInfo: the password is longer than 255 bytes").size(), 1u);
}

// The identifier is not known beforehand, so it is taken from the run itself. "(none)" would mean
// that no result line was written and "(null)" that the export gave no text; both are ruled out
// before the value is compared with the one in ConnectInfo.ini.
TEST(GetSystemID, PassesOnWhatTheDeviceLinkRecorded) {
  BridgeFolder folder;
  folder.AllLibraries();
  DriverRun run = folder.Run(L"init systemid");
  std::string id = run.Result("GetSystemID=");
  ASSERT_NE(id, "(none)");
  EXPECT_NE(id, "(null)");
  EXPECT_EQ(Profile(folder.File(L"ConnectInfo.ini"), L"Information", L"SystemPID"), id);
}

// The board's answers reach the caller unchanged; a word the board leaves alone reads 0.
TEST(BoardRequests, PassTheBoardsAnswersThrough) {
  // Both control requests read the same ControlResult, so they answer alike: 0x12345678 comes back
  // as 305419896 in decimal, and -7 keeps its sign. The last row leaves out Status to get the
  // unfilled word.
  struct Case {
    const char* label;
    std::string board;
    std::vector<std::string> results;
  } cases[] = {
      {"status 1", "[Board]\r\nStatus=1\r\nControlResult=0x12345678\r\n",
       {"GetDeviceStatus=1", "SwitchtoAndroid=305419896", "DisplayOff=305419896"}},
      {"status 0, a negative control result", "[Board]\r\nStatus=0\r\nControlResult=-7\r\n",
       {"GetDeviceStatus=0", "SwitchtoAndroid=-7", "DisplayOff=-7"}},
      {"a word the board does not fill", "[Board]\r\nControlResult=0\r\n",
       {"GetDeviceStatus=0", "SwitchtoAndroid=0", "DisplayOff=0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BridgeFolder folder;
    folder.AllLibraries().Write(L"BoardWmi.ini", c.board);
    DriverRun run = folder.Run(L"init status android displayoff");
    // Skips the first result line, which belongs to init.
    std::vector<std::string> results(run.Results.begin() + 1, run.Results.end());
    EXPECT_EQ(results, c.results);
  }
}

// The whole log is compared, so an extra, absent or reordered call fails the test. The first open
// and the event registration come from init; each of the three requests then opens the board again
// before its own call.
TEST(BoardRequests, OpenTheBoardBeforeEveryRequestWithItsCode) {
  BridgeFolder folder;
  folder.AllLibraries().Write(L"BoardWmi.ini", "[Board]\r\nStatus=1\r\n");
  folder.Run(L"init status android displayoff");
  std::string log = ReadFileBytes(folder.File(L"BoardWmi.log"));
  EXPECT_EQ(log,
            "TvWMI_Open -> 1\r\nTvWMI_RegisterEvent\r\n"
            "TvWMI_Open -> 1\r\nTvWMI_GetDeviceStatus 0xb0000000 -> 1\r\n"
            "TvWMI_Open -> 1\r\nTvWMI_DeviceControl 0xc0001000 0 -> 1\r\n"
            "TvWMI_Open -> 1\r\nTvWMI_DeviceControl 0xc0002000 0 -> 1\r\n");
}

// Before InitInterface, or without the board and the device link, every export answers
// as "nothing there" instead of calling through an empty binding.
TEST(Exports, AnswerNothingThereWithoutTheirLibraries) {
  // The folder holds just the driver and BridgeInterface.dll. The empty text runs the exports with
  // no init at all, while "init " runs it and has it fail for want of libraries.
  for (const wchar_t* operations : {L"", L"init "}) {
    SCOPED_TRACE(operations[0] ? "after a failed InitInterface" : "before InitInterface");
    BridgeFolder folder;
    DriverRun run = folder.Run(std::wstring(operations) +
                               L"status android displayoff systemid check wifi a b c 1 splash x.ini");
    ASSERT_TRUE(run.Ended);
    EXPECT_EQ(run.ExitCode, 0u);
    // The last two lines carry no value; their presence shows that the driver got past those
    // calls.
    std::vector<std::string> expected = {"GetDeviceStatus=0", "SwitchtoAndroid=0", "DisplayOff=0",
                                         "GetSystemID=(null)", "CheckWiFiConnection=0 ssid=untouched auth=untouched",
                                         "SetCurrentWiFiInfo", "WriteSplashtopInfo"};
    // The line of init comes first because init is the first operation of that run.
    if (operations[0]) expected.insert(expected.begin(), "InitInterface=0");
    EXPECT_EQ(run.Results, expected);
  }
}

}  // namespace
}  // namespace k3307::test
