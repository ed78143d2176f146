// The five exports of the real TvInterface.dll, called by a driver process from a program
// folder of its own, with the simulated tablet beside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>

#include "tests/devicelink/SimulatedTablet.h"
#include "tests/devicelink/TvLinkProcess.h"

namespace k3307 {
namespace {

using test::DriverValue;
using test::SimulatedTablet;
using test::TvLinkProcess;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

std::wstring WiFi(const char* command, const std::string& ssid, const std::string& password,
                  const std::string& key) {
  return std::wstring(command, command + std::strlen(command)) + L"=" + DriverValue(ssid) + L"|" +
         DriverValue(password) + L"|" + DriverValue(key);
}

// The text after "GetSystemPID -> " of the driver's report, address and value.
std::string Reported(const std::vector<std::string>& lines, int which = 0) {
  for (const auto& line : lines) {
    auto at = line.find("GetSystemPID -> ");
    if (at != std::string::npos && which-- == 0) return line.substr(at + 16, line.size() - at - 17);
  }
  return "(no report)";
}

class Exports : public testing::Test {
 protected:
  void SetUp() override { FTablet.AddDevice({L"K3307 Tablet", L"K3307"}); }

  // The tablet's copy of "ConnectInfo.ini"; "(none)" when it has none.
  std::string TabletCopy(const std::wstring& name = L"ConnectInfo.ini") const {
    for (const auto& object : FTablet.Objects())
      if (object.OriginalFileName == name) return test::ReadFileBytes(object.DataFile);
    return "(none)";
  }

  SimulatedTablet FTablet;
  TvLinkProcess FProcess;
};

TEST_F(Exports, SetWiFiInfoWritesTheKeysAndSendsTheWholeFile) {
  FProcess.Run({WiFi("wifi", "Home", "secret pass", "RSNA_PSK")});
  EXPECT_EQ(FProcess.Read("WiFi", "SSID"), "Home");
  EXPECT_EQ(FProcess.Read("WiFi", "Password"), "secret pass");
  EXPECT_EQ(FProcess.Read("WiFi", "Key"), "RSNA_PSK");
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "SSID"), "(missing)") << "no backup";
  EXPECT_EQ(TabletCopy(), test::ReadFileBytes(FProcess.InfoFile()));
}

TEST_F(Exports, FirstBackedUpWriteBacksUpNull) {
  FProcess.Run({L"connectid=abc", WiFi("wifinobak", "K3307-NO-CONNECT", "P0000012345", "RSNA_PSK")});
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "SSID"), "NULL");
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "Password"), "NULL");
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "Key"), "NULL");
  EXPECT_EQ(FProcess.Read("WiFi", "SSID"), "K3307-NO-CONNECT");
  EXPECT_EQ(FProcess.Read("WiFi", "Password"), "P0000012345");
  EXPECT_EQ(TabletCopy(), test::ReadFileBytes(FProcess.InfoFile()));
}

// The backup keeps each value whole, up to the 255 bytes a value can hold.
TEST_F(Exports, ALongPasswordIsWrittenAndBackedUpWhole) {
  const std::string password(255, 'p');
  FProcess.Run({WiFi("wifi", "Home", password, "RSNA_PSK"), WiFi("wifinobak", "Other", "x", "WPA_PSK")});
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "Password"), password);
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "SSID"), "Home");
  FProcess.Run({WiFi("wifi", "Home", password, "RSNA_PSK")});
  EXPECT_EQ(FProcess.Read("WiFi", "Password"), password);
}

TEST_F(Exports, RestoringTheBackupSwapsTheSections) {
  FProcess.Run({WiFi("wifinobak", "Home", "home pass", "RSNA_PSK"),
                WiFi("wifinobak", "K3307-NO-CONNECT", "P0000012345", "RSNA_PSK"),
                WiFi("wifinobak", "Home", "home pass", "RSNA_PSK")});
  EXPECT_EQ(FProcess.Read("WiFi", "SSID"), "Home");
  EXPECT_EQ(FProcess.Read("WiFi", "Password"), "home pass");
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "SSID"), "K3307-NO-CONNECT");
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "Password"), "P0000012345");
  EXPECT_EQ(FProcess.Read("WiFi-BAK", "Key"), "RSNA_PSK");
}

TEST_F(Exports, SetConnectIdWritesInformationAndSends) {
  FProcess.Run({L"connectid=" + DriverValue("id 42")});
  EXPECT_EQ(FProcess.Read("Information", "ConnectID"), "id 42");
  EXPECT_EQ(TabletCopy(), test::ReadFileBytes(FProcess.InfoFile()));
  auto objects = FTablet.Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].ParentId, L"s10001");
}

TEST_F(Exports, EverySendReplacesTheTabletsCopy) {
  FProcess.Run({WiFi("wifi", "One", "1", "WPA"), WiFi("wifi", "Two", "2", "WPA")});
  auto objects = FTablet.Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].Id, L"o2");
  EXPECT_THAT(TabletCopy(), HasSubstr("SSID=Two"));
}

// A value with a line break would put keys of its own into the file the tablet reads.
TEST_F(Exports, RefusesValuesWithLineBreaksAndLeavesFileAndTabletAlone) {
  FProcess.Run({WiFi("wifinobak", "Home", "pass", "RSNA_PSK")});
  const std::string file = test::ReadFileBytes(FProcess.InfoFile());
  const std::string copy = TabletCopy();
  for (const auto& command : {WiFi("wifi", "Evil\r\nStatus=Y", "p", "WPA"), WiFi("wifinobak", "s", "a\nb", "WPA"),
                              WiFi("wifi", "s", "p", "WPA\r"), std::wstring(L"connectid=") + DriverValue("x\ny")}) {
    auto lines = FProcess.Run({command});
    EXPECT_THAT(lines, Contains(HasSubstr("line break")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Windows Portable Device")))) << "nothing sent";
  }
  EXPECT_EQ(test::ReadFileBytes(FProcess.InfoFile()), file);
  EXPECT_EQ(TabletCopy(), copy);
  EXPECT_EQ(FTablet.Objects().size(), 1u);
}

TEST_F(Exports, WithoutATabletTheFileIsStillWritten) {
  SimulatedTablet none;  // a second set-up with no device takes over for the child
  auto lines = FProcess.Run({WiFi("wifi", "Home", "p", "WPA")});
  EXPECT_EQ(FProcess.Read("WiFi", "SSID"), "Home");
  EXPECT_THAT(lines, Contains("No device was selected, so exit immediately."));
}

TEST_F(Exports, ReWriteRDInfoReplacesTheTabletsInfoIni) {
  FTablet.PutFile(L"Info.ini", "old server");
  std::wstring source = FTablet.Scratch(L"Info.ini");
  test::WriteFileBytes(source, "[Server]\r\nName=base\r\n");
  FProcess.Run({L"rdinfo=" + source});
  EXPECT_EQ(TabletCopy(L"Info.ini"), "[Server]\r\nName=base\r\n");
  EXPECT_EQ(FTablet.Objects().size(), 1u);
  EXPECT_EQ(FProcess.Read("WiFi", "SSID"), "(missing)") << "the connection info file is not touched";
}

TEST_F(Exports, ReWriteRDInfoWithAMissingFileOnlyDeletes) {
  FTablet.PutFile(L"Info.ini", "old server");
  auto lines = FProcess.Run({L"rdinfo=" + FTablet.Scratch(L"missing\\Info.ini")});
  EXPECT_THAT(lines, Contains("The object 'o1' was deleted from the device.\n"));
  EXPECT_TRUE(FTablet.Objects().empty());
}

// What a trial run of the staged programs uses: the settings staged beside them, no
// environment, and the file arriving in the folder "tablet" beside the program.
TEST(StagedTablet, TheFileArrivesInTheFolderBesideTheProgram) {
  SetEnvironmentVariableW(L"K3307_TABLET_SIM", nullptr);
  TvLinkProcess process(L"program");  // started from the folder above, which must not matter
  ASSERT_TRUE(CopyFileW((test::StageDirectory() + L"\\TabletSim.ini").c_str(),
                        (process.Folder() + L"\\TabletSim.ini").c_str(), FALSE));
  auto lines = process.Run({WiFi("wifi", "Home", "p", "WPA")});
  EXPECT_THAT(lines, Contains("Find Device : K3307 Tablet\n"));
  EXPECT_EQ(test::ReadFileBytes(process.Folder() + L"\\tablet\\ConnectInfo.ini"),
            test::ReadFileBytes(process.InfoFile()));
}

TEST(Identity, TheNumberReportedLandsInSystemPidTwiceInOneProcess) {
  SimulatedTablet tablet;
  TvLinkProcess process;
  auto lines = process.Run({L"pid", L"pid"});
  std::string first = Reported(lines, 0), second = Reported(lines, 1);
  ASSERT_NE(first, "null");
  ASSERT_NE(first.find(" '"), std::string::npos) << first;
  std::string number = first.substr(first.find(" '") + 2);
  number.pop_back();  // the closing quote
  EXPECT_FALSE(number.empty()) << "Wine's WMI reports a number";
  EXPECT_EQ(process.Read("Information", "SystemPID"), number);
  EXPECT_EQ(second, first) << "the same buffer, the same number";
  EXPECT_THAT(lines, Not(Contains(HasSubstr("Fail !!"))));
  EXPECT_THAT(lines, Not(Contains(HasSubstr("Windows Portable Device")))) << "no send";
}

TEST(Identity, AThreadInAnotherComModelIsAccepted) {
  SimulatedTablet tablet;
  TvLinkProcess process;
  auto lines = process.Run({L"sta", L"pid"});
  EXPECT_NE(Reported(lines), "null");
  EXPECT_NE(process.Read("Information", "SystemPID"), "(missing)");
}

TEST(Identity, AComStartThatIsNotAFreshOneFailsAndWritesNothing) {
  SimulatedTablet tablet;
  TvLinkProcess process;
  auto lines = process.Run({L"mta", L"pid"});
  EXPECT_EQ(Reported(lines), "null");
  EXPECT_THAT(lines, Contains("[TvCheck] Initialize OLE Fail !! (1)"));
  EXPECT_EQ(process.Read("Information", "SystemPID"), "(missing)");
}

}  // namespace
}  // namespace k3307
