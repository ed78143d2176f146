// The five exports of the real TvInterface.dll, called by a driver process from a program
// folder of its own, with the simulated tablet beside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "tests/devicelink/SimulatedTablet.h"
#include "tests/devicelink/TvLinkProcess.h"

namespace k3307 {
namespace {

using test::DriverValue;
using test::SimulatedTablet;
using test::TvLinkProcess;
using testing::AnyOf;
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

// A remote-desktop server that is gone leaves no file: the tablet's "Info.ini" goes too,
// with what an interrupted send left of it, and the tablet's other files stay.
TEST_F(Exports, ReWriteRDInfoOfAMissingFileDeletesTheTabletsInfoIni) {
  FTablet.PutFile(L"Info.ini", "old server");
  FTablet.PutFile(L"Info.ini.old", "older server");
  FTablet.PutFile(L"ConnectInfo.ini", "wifi");
  std::wstring source = FTablet.Scratch(L"gone\\Info.ini");
  auto lines = FProcess.Run({L"rdinfo=" + source});
  EXPECT_THAT(lines, Contains("The file (" + ToAnsi(source) + ") does not exist, so the device's 'Info.ini' is deleted.\n"));
  auto objects = FTablet.Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].OriginalFileName, L"ConnectInfo.ini");
  EXPECT_EQ(TabletCopy(), "wifi");
}

// How the new copy takes the previous copy's place: by two renames where the device takes
// them, the old way (the previous copy deleted, the file sent again under its own name)
// where it refuses any of them. Either way the tablet ends with the new bytes under the
// file's own name and nothing else, and a line says which way was taken.
struct RenameCase {
  const char* Label;
  bool RefuseRenames;
  const wchar_t* Operation;  // a failure the simulated tablet injects, if any
  const wchar_t* Rule;
  const char* Way;
};

void PrintTo(const RenameCase& c, std::ostream* out) { *out << c.Label; }

constexpr char ByRenaming[] = "The new 'Info.ini' took the place of the previous copy by renaming.\n";
constexpr char SentAgain[] =
    "The device refused renaming, so its previous 'Info.ini' was deleted and the file sent again under its own name.\n";

class Renames : public testing::TestWithParam<RenameCase> {};

TEST_P(Renames, TheTabletEndsWithTheNewFileUnderItsName) {
  const RenameCase& c = GetParam();
  SimulatedTablet tablet;
  SimulatedTablet::DeviceSetup device{L"K3307 Tablet", L"K3307"};
  device.RefuseRenames = c.RefuseRenames;
  tablet.AddDevice(device);
  tablet.PutFile(L"Info.ini", "old server");
  if (c.Operation) tablet.Fail(c.Operation, c.Rule);
  std::wstring source = tablet.Scratch(L"Info.ini");
  test::WriteFileBytes(source, "new server");

  auto lines = TvLinkProcess().Run({L"rdinfo=" + source});
  EXPECT_THAT(lines, Contains(c.Way));
  EXPECT_THAT(lines, Not(Contains(std::string(c.Way) == ByRenaming ? SentAgain : ByRenaming)));
  auto objects = tablet.Objects();
  ASSERT_EQ(objects.size(), 1u) << "no leftover under another name";
  EXPECT_EQ(objects[0].OriginalFileName, L"Info.ini");
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), "new server");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Renames,
    testing::Values(RenameCase{"renames taken", false, nullptr, nullptr, ByRenaming},
                    RenameCase{"renames refused", true, nullptr, nullptr, SentAgain},
                    RenameCase{"rename aside fails", false, L"Properties.SetValues", L"0x80070005", SentAgain},
                    RenameCase{"rename into place fails", false, L"Properties.SetValues", L"0x80004005,1,1", SentAgain},
                    RenameCase{"rename into place and back fail", false, L"Properties.SetValues", L"0x80004005,1",
                               SentAgain}),
    [](const testing::TestParamInfo<RenameCase>& info) {
      std::string name = info.param.Label;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// A send cut off once the previous copy is out of its name: the complete new copy is never
// deleted then, whatever else is, and the next send puts the file in place and clears what
// the cut-off one left.
struct CutOffCase {
  const char* Label;
  bool RefuseRenames;
  std::vector<std::pair<const wchar_t*, const wchar_t*>> Failures;
  std::vector<std::wstring> Left;  // the tablet's file names after the cut-off send
  const char* Line;
};

void PrintTo(const CutOffCase& c, std::ostream* out) { *out << c.Label; }

class CutOff : public testing::TestWithParam<CutOffCase> {};

TEST_P(CutOff, TheNewCopyStaysUntilTheNextSendPutsTheFileInPlace) {
  const CutOffCase& c = GetParam();
  SimulatedTablet tablet;
  SimulatedTablet::DeviceSetup device{L"K3307 Tablet", L"K3307"};
  device.RefuseRenames = c.RefuseRenames;
  tablet.AddDevice(device);
  tablet.PutFile(L"Info.ini", "old server");
  for (const auto& [operation, rule] : c.Failures) tablet.Fail(operation, rule);
  std::wstring source = tablet.Scratch(L"Info.ini");
  test::WriteFileBytes(source, "new server");

  auto lines = TvLinkProcess().Run({L"rdinfo=" + source});
  EXPECT_THAT(lines, Contains(c.Line));
  std::vector<std::wstring> left;
  for (const auto& object : tablet.Objects()) {
    left.push_back(object.OriginalFileName);
    if (object.OriginalFileName == L"Info.ini.new") {
      EXPECT_EQ(test::ReadFileBytes(object.DataFile), "new server");
    }
  }
  EXPECT_THAT(left, testing::UnorderedElementsAreArray(c.Left));

  tablet.ClearFailures();
  test::WriteFileBytes(source, "newer server");
  TvLinkProcess().Run({L"rdinfo=" + source});
  auto objects = tablet.Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].OriginalFileName, L"Info.ini");
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), "newer server");
}

constexpr char NewCopyWaits[] =
    "! The device holds no 'Info.ini' now; the complete new copy stays as 'Info.ini.new' until the next send\n";

INSTANTIATE_TEST_SUITE_P(
    Table, CutOff,
    testing::Values(
        CutOffCase{"renames refused, sending again fails", true, {{L"Content.CreateObject", L"0x80070070,1"}},
                   {L"Info.ini.new"}, NewCopyWaits},
        CutOffCase{"stuck aside, sending again fails", false,
                   {{L"Properties.SetValues", L"0x80004005,1"}, {L"Content.CreateObject", L"0x80070070,1"}},
                   {L"Info.ini.old", L"Info.ini.new"}, NewCopyWaits},
        CutOffCase{"unplugged between the renames", false, {{L"Properties.SetValues", L"unplug,1"}},
                   {L"Info.ini.old", L"Info.ini.new"},
                   "! Failed to rename the object 'o2' to 'Info.ini' on the device, hr = 0x8007048f\n"}),
    [](const testing::TestParamInfo<CutOffCase>& info) {
      std::string name = info.param.Label;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Whatever goes wrong on the way, the tablet keeps the copy it had until a complete new one
// has taken its place, and the failure is on the debugger output.
struct SendFailure {
  const char* Label;
  const wchar_t* Operation;  // a failure the simulated tablet injects; none for a source fault
  const wchar_t* Rule;
  const char* Line;          // a debugger line of the failure
  bool RefuseRenames = false;
};

void PrintTo(const SendFailure& failure, std::ostream* out) { *out << failure.Label; }

class SendFailures : public testing::TestWithParam<SendFailure> {};

TEST_P(SendFailures, TheTabletKeepsItsPreviousCopy) {
  const SendFailure& failure = GetParam();
  SimulatedTablet tablet;
  SimulatedTablet::DeviceSetup device{L"K3307 Tablet", L"K3307", false, 4096};
  device.RefuseRenames = failure.RefuseRenames;
  tablet.AddDevice(device);
  tablet.PutFile(L"Info.ini", "old server");
  if (failure.Operation) tablet.Fail(failure.Operation, failure.Rule);
  std::wstring source = tablet.Scratch(L"Info.ini");
  test::WriteFileBytes(source, std::string(10000, 's'));
  // Held open with no sharing by this process, the source cannot be read by the driver.
  UniqueHandle held;
  if (std::string(failure.Label) == "unreadable source")
    held = OwnHandle(CreateFileW(source.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));

  TvLinkProcess process;
  auto lines = process.Run({L"rdinfo=" + source});
  EXPECT_THAT(lines, Contains(HasSubstr(failure.Line)));
  auto objects = tablet.Objects();
  ASSERT_EQ(objects.size(), 1u) << "no half object, no leftover under another name";
  EXPECT_EQ(objects[0].OriginalFileName, L"Info.ini");
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), "old server");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendFailures,
    testing::Values(
        SendFailure{"unreadable source", nullptr, nullptr, ") to transfer to device, hr = 0x80070020"},
        SendFailure{"device refuses the write", L"Content.CreateObject", L"0x80070005",
                    "! Failed to get IStream (representing destination object data on the device)"},
        SendFailure{"device full mid-copy", L"Stream.Write", L"0x80070070,1",
                    "! Failed to write 4096 bytes of object data to the destination stream, hr = 0x80070070"},
        SendFailure{"unplugged mid-copy", L"Stream.Write", L"unplug,1",
                    "! Failed to write 4096 bytes of object data to the destination stream, hr = 0x8007048f"},
        SendFailure{"commit refused", L"Stream.Commit", L"0x8007001F", "! Failed to commit object to device"},
        SendFailure{"old copy cannot be deleted when renames are refused", L"Content.Delete", L"0x80070005,0,1",
                    "! The device keeps its previous 'Info.ini'", true}),
    [](const testing::TestParamInfo<SendFailure>& info) {
      std::string name = info.param.Label;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(Exports, EveryFailedReplacementSaysTheTabletKeepsItsCopy) {
  SimulatedTablet tablet;
  tablet.AddDevice({L"K3307 Tablet", L"K3307"});
  tablet.PutFile(L"ConnectInfo.ini", "old");
  tablet.Fail(L"Stream.Commit", L"0x8007001F");
  auto lines = FProcess.Run({WiFi("wifi", "Home", "p", "WPA")});
  EXPECT_THAT(lines, Contains("! The device keeps its previous 'ConnectInfo.ini'\n"));
  ASSERT_EQ(tablet.Objects().size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(tablet.Objects()[0].DataFile), "old");
}

// A device whose object tree has a cycle and a chain of folders far deeper than any real
// one, both listed in the storage before its files: the send never looks below the
// storage's first level, so neither costs it anything, and the previous copy is replaced.
TEST(StrangeDevice, ACyclicAndVeryDeepTreeBelowTheStorageIsNeverEntered) {
  SimulatedTablet tablet;
  SimulatedTablet::DeviceSetup device{L"K3307 Tablet", L"K3307"};
  device.CyclicTree = true;
  device.DeepTree = 200000;
  tablet.AddDevice(device);
  tablet.PutFile(L"ConnectInfo.ini", "old");
  TvLinkProcess process;
  auto lines = process.Run({WiFi("wifi", "Home", "p", "WPA")});
  EXPECT_THAT(lines, Not(Contains(HasSubstr("! Failed to get all properties"))));
  EXPECT_THAT(lines, Contains("The new 'ConnectInfo.ini' took the place of the previous copy by renaming.\n"));
  auto objects = tablet.Objects();
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), test::ReadFileBytes(process.InfoFile()));
}

// A storage whose listing never ends, repeating its children: each is read once, the
// listing is read no further than its bound, and the previous copy is still replaced.
TEST(StrangeDevice, AnEndlessListingOfTheStorageIsReadWithinBounds) {
  SimulatedTablet tablet;
  SimulatedTablet::DeviceSetup device{L"K3307 Tablet", L"K3307"};
  device.EndlessListing = true;
  tablet.AddDevice(device);
  tablet.PutFile(L"Other.txt", "other");
  tablet.PutFile(L"ConnectInfo.ini", "old");
  TvLinkProcess process;
  auto lines = process.Run({WiFi("wifi", "Home", "p", "WPA")});
  EXPECT_THAT(lines, Contains("! The object 'o1' is listed more than once under 's10001'; it is read once\n"));
  EXPECT_THAT(lines, Contains("! The device lists more than 100000 objects under 's10001'; the rest is not read\n"));
  EXPECT_THAT(lines, Contains("The new 'ConnectInfo.ini' took the place of the previous copy by renaming.\n"));
  auto objects = tablet.Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(test::ReadFileBytes(tablet.Folder() + L"\\ConnectInfo.ini"), test::ReadFileBytes(process.InfoFile()));
}

// A per-user installation under an account named in Chinese and Cyrillic, on a Western
// code page that spells neither: the library addresses the file by its UTF-16 path and the
// bytes it stores are those it stores in an ASCII folder.
constexpr wchar_t UnusualFolder[] = L"O'Neil \u7528\u6237 \u042e\u0440\u0438\u0439\\K3307 Linkwright";

TEST(AnyFolder, TheFileAndTheTabletsCopyHoldTheSameBytesAsInAnAsciiFolder) {
  ASSERT_NE(ToAnsi(UnusualFolder).find('?'), std::string::npos) << "the code page must not spell the folder";
  const std::vector<std::wstring> commands = {
      L"connectid=" + DriverValue("id 7"), WiFi("wifinobak", "caf\xe9 Home", " pass ", "RSNA_PSK"),
      WiFi("wifinobak", "K3307-NO-CONNECT", "P0000012345", "RSNA_PSK"), WiFi("wifi", "Na\xefve", "p'q", "WPA_PSK")};
  std::string bytes[2], copies[2];
  for (int unusual = 0; unusual < 2; ++unusual) {
    SCOPED_TRACE(unusual ? "unusual folder" : "ASCII folder");
    SimulatedTablet tablet(unusual ? UnusualFolder : L"");
    tablet.AddDevice({L"K3307 Tablet", L"K3307"});
    TvLinkProcess process(unusual ? UnusualFolder : L"");
    auto lines = process.Run(commands);
    EXPECT_THAT(lines, Not(Contains(HasSubstr("[K3307]")))) << "no refusal, no failed write";
    EXPECT_EQ(process.Read("WiFi", "SSID"), "Na\xefve");
    EXPECT_EQ(process.Read("WiFi-BAK", "Password"), " pass ");
    bytes[unusual] = test::ReadFileBytes(process.InfoFile());
    auto objects = tablet.Objects();
    ASSERT_EQ(objects.size(), 1u);
    copies[unusual] = test::ReadFileBytes(objects[0].DataFile);
  }
  EXPECT_NE(bytes[0].find("[WiFi-BAK]\r\nSSID=caf\xe9 Home\r\nPassword=\" pass \"\r\n"), std::string::npos)
      << bytes[0];
  EXPECT_EQ(bytes[1], bytes[0]);
  EXPECT_EQ(copies[0], bytes[0]);
  EXPECT_EQ(copies[1], bytes[0]);
}

// A write that the platform fails (here the file's name is taken by a folder) is reported
// and sends nothing: the tablet keeps the copy it has.
TEST_F(Exports, AFailedWriteSendsNothing) {
  FTablet.PutFile(L"ConnectInfo.ini", "old");
  ASSERT_TRUE(CreateDirectoryW(FProcess.InfoFile().c_str(), nullptr));
  for (const auto& command : {WiFi("wifi", "Home", "p", "WPA"), WiFi("wifinobak", "Home", "p", "WPA"),
                              std::wstring(L"connectid=x")}) {
    auto lines = FProcess.Run({command});
    // The Wi-Fi groups fail at the copy they are written to, the single key at its write.
    EXPECT_THAT(lines, Contains(AnyOf(HasSubstr("[K3307] could not write ["), HasSubstr("[K3307] could not copy "))));
    EXPECT_THAT(lines, Contains("[K3307] the connection info file was not written, so nothing is sent to the tablet\n"));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Windows Portable Device")))) << "nothing sent";
  }
  EXPECT_EQ(TabletCopy(), "old");
}

// The limit is what the profile functions address: a program directory whose connection
// info file's path would reach 260 characters is refused with its line, and nothing is
// written or sent; one character less works.
TEST(ProgramDirectory, IsRefusedWhereTheProfileFunctionsCannotAddressTheFile) {
  for (std::size_t fileLength : {259u, 260u}) {
    SCOPED_TRACE(fileLength);
    SimulatedTablet tablet;
    tablet.AddDevice({L"K3307 Tablet", L"K3307"});
    // Folders of a scratch folder whose name may grow by a digit between two tries.
    std::unique_ptr<TvLinkProcess> made;
    std::size_t baseLength = TvLinkProcess().Folder().size();
    for (int attempt = 0; attempt < 3 && (!made || made->InfoFile().size() != fileLength); ++attempt) {
      if (made) baseLength = baseLength + made->InfoFile().size() - fileLength;
      const std::size_t folderLength = fileLength - std::wstring(L"\\ConnectInfo.ini").size() - baseLength - 1;
      made = std::make_unique<TvLinkProcess>(
          std::wstring(folderLength / 2, L'd') + L"\\" + std::wstring(folderLength - folderLength / 2 - 1, L'e'),
          L"d.exe");
    }
    const TvLinkProcess& process = *made;
    ASSERT_EQ(process.InfoFile().size(), fileLength);
    auto lines = process.Run({WiFi("wifi", "Home", "p", "WPA")});
    const bool refused = fileLength >= 260;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("[K3307] refused the program directory") == 0; }),
              refused ? 1 : 0);
    EXPECT_EQ(test::FileExists(process.InfoFile()), !refused);
    EXPECT_EQ(tablet.Objects().size(), refused ? 0u : 1u);
  }
}

// What a trial run of the staged programs uses: the settings staged beside them, no
// environment, and the file arriving in the folder "tablet" beside the program.
TEST(StagedTablet, TheFileArrivesInTheFolderBesideTheProgram) {
  SetEnvironmentVariableW(L"K3307_TABLET_SIM", nullptr);
  for (const std::wstring& folder : {std::wstring(L"program"), std::wstring(UnusualFolder)}) {
    SCOPED_TRACE(ToAnsi(folder));
    TvLinkProcess process(folder);  // started from the folder above, which must not matter
    ASSERT_TRUE(CopyFileW((test::StageDirectory() + L"\\TabletSim.ini").c_str(),
                          (process.Folder() + L"\\TabletSim.ini").c_str(), FALSE));
    auto lines = process.Run({WiFi("wifi", "Home", "p", "WPA")});
    EXPECT_THAT(lines, Contains("Find Device : K3307 Tablet\n"));
    EXPECT_EQ(test::ReadFileBytes(process.Folder() + L"\\tablet\\ConnectInfo.ini"),
              test::ReadFileBytes(process.InfoFile()));
    EXPECT_TRUE(test::FileExists(process.Folder() + L"\\tablet.log")) << "the journal beside the settings";
  }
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

// Whatever apartment the calling thread is in (none; single-threaded, as the wizard's
// user-interface thread is; multithreaded), the library reads the identity and reaches
// the tablet from an apartment of its own, so that no apartment's modal loop runs while
// it waits on the device.
TEST(Apartment, TheCallersApartmentChangesNothing) {
  for (const wchar_t* start : {L"", L"sta", L"mta"}) {
    SCOPED_TRACE(ToAnsi(start));
    SimulatedTablet tablet;
    tablet.AddDevice({L"K3307 Tablet", L"K3307"});
    std::wstring source = tablet.Scratch(L"Info.ini");
    test::WriteFileBytes(source, "[Server]\r\n");
    TvLinkProcess process;
    std::vector<std::wstring> commands = {L"pid", L"rdinfo=" + source};
    if (*start) commands.insert(commands.begin(), start);
    auto lines = process.Run(commands);
    EXPECT_NE(Reported(lines), "null");
    EXPECT_NE(process.Read("Information", "SystemPID"), "(missing)");
    auto journal = tablet.JournalLines();
    EXPECT_THAT(journal, Contains(HasSubstr(L"apartment=MTA")));
    EXPECT_THAT(journal, Not(Contains(HasSubstr(L"apartment=STA"))));
    EXPECT_EQ(test::ReadFileBytes(tablet.Folder() + L"\\Info.ini"), "[Server]\r\n");
  }
}

}  // namespace
}  // namespace k3307
