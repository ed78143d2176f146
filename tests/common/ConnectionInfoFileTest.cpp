/*
 * Checks how the connection settings are stored in one ini file that is reached through a UTF-16
 * view and an ANSI view. The tests write through one view and read through the same or the other,
 * and compare raw bytes where the stored form matters. Refused writes must leave the old values in
 * place and say why in the debugger output, which a DebugCapture opened beforehand collects. Each
 * test works in its own TempDir, apart from two that use paths nothing is written to.
 */
#include <gtest/gtest.h>

#include "common/ConnectionInfoFile.h"

#include <windows.h>

#include <memory>
#include <vector>

#include "common/TextConversion.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/TestPaths.h"

namespace k3307 {
namespace {

using namespace connectinfo;
using test::DebugCapture;
using test::TempDir;

TEST(ConnectionInfoFile, LivesInTheGivenFolder) {
  TempDir dir;
  EXPECT_EQ(ConnectionInfoFile(dir.Path()).Path(), dir.Path() + L"\\ConnectInfo.ini");
  EXPECT_EQ(ConnectionInfoFileA(L"C:\\x").Path(), L"C:\\x\\ConnectInfo.ini");
}

// Asks for the key twice, before the file exists and after another key has created it, as both
// must read as empty and not as an error.
TEST(ConnectionInfoFile, ReadsEmptyWhenTheFileOrKeyIsMissing) {
  TempDir dir;
  ConnectionInfoFile file(dir.Path());
  EXPECT_EQ(file.Read(MainSection, StatusKey), L"");
  ASSERT_TRUE(file.Write(MainSection, SoftAPInfoKey, L"Y"));
  EXPECT_EQ(file.Read(MainSection, StatusKey), L"");
  EXPECT_EQ(file.Read(L"main", L"softapinfo"), L"Y") << "names match without regard to case";
}

// The limit applies on reading: all three writes succeed, and 256 or 400 characters come back as
// the first 255.
TEST(ConnectionInfoFile, ValuesKeepUpTo255Units) {
  TempDir dir;
  ConnectionInfoFile file(dir.Path());
  for (std::size_t length : {255u, 256u, 400u}) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(file.Write(WiFiSection, SsidKey, std::wstring(length, L's')));
    EXPECT_EQ(file.Read(WiFiSection, SsidKey), std::wstring(std::min<std::size_t>(length, 255), L's'));
  }
}

// The size passed to Read includes the terminator, so 70 characters read with 64 come back as 63.
// The default is returned just while the key is absent.
TEST(ConnectionInfoFile, AnsiReadsUseTheirDefaultAndBuffer) {
  TempDir dir;
  ConnectionInfoFileA inDir(dir.Path());
  EXPECT_EQ(inDir.Read(WiFiSectionA, PasswordKeyA, "NULL", 64), "NULL");
  ASSERT_TRUE(inDir.Write(WiFiSectionA, PasswordKeyA, std::string(70, 'p')));
  EXPECT_EQ(inDir.Read(WiFiSectionA, PasswordKeyA, "NULL", 64), std::string(63, 'p'));
  EXPECT_EQ(inDir.Read(WiFiSectionA, PasswordKeyA, "NULL", 256), std::string(70, 'p'));
}

// Written as it stands, the first value would end its line early and leave "Status=Y" as a key of
// its own in the section. A lone \r or \n is refused as well.
TEST(ConnectionInfoFile, RefusesLineBreaksThatWouldInjectKeys) {
  TempDir dir;
  ConnectionInfoFile file(dir.Path());
  ASSERT_TRUE(file.Write(WiFiSection, SsidNotUsingKey, L"Home"));
  for (const wchar_t* value : {L"Evil\r\nStatus=Y", L"a\nb", L"a\rb"}) {
    // A new capture for each value, so that every refusal has to produce its own message.
    DebugCapture debug;
    EXPECT_FALSE(file.Write(WiFiSection, SsidNotUsingKey, value));
    EXPECT_NE(debug.Text().find("line break"), std::string::npos);
  }
  EXPECT_EQ(file.Read(WiFiSection, SsidNotUsingKey), L"Home") << "the old value stays";
  EXPECT_EQ(file.Read(WiFiSection, StatusKey), L"");
}

TEST(ConnectionInfoFile, RefusesAPathTheProfileFunctionsCannotAddress) {
  // The full path has 3 + 250 + 16 = 269 characters. The folder need not exist, because the length
  // alone is what gets refused.
  std::wstring deep = L"C:\\" + std::wstring(250, L'd');
  ConnectionInfoFile file(deep);
  DebugCapture debug;
  EXPECT_FALSE(file.Write(MainSection, StatusKey, L"Y"));
  EXPECT_EQ(file.Read(MainSection, StatusKey), L"");
  EXPECT_NE(debug.Text().find("path too long"), std::string::npos);
}

// The limit sits at the full file path: 259 characters still work, 260 are refused with
// the debugger line, in both views.
TEST(ConnectionInfoFile, PathsUpTo259CharactersWork) {
  TempDir dir;
  const std::size_t fileName = std::wstring(L"\\ConnectInfo.ini").size();
  for (std::size_t length : {259u, 260u}) {
    SCOPED_TRACE(length);
    const bool usable = length < 260;
    std::wstring directory = dir.Path() + L"\\";
    // Pads the folder name until the whole path has the wanted length. For 259 the folder takes
    // 259 - 16 = 243 characters, which stays under the 248 that CreateDirectoryW accepts, so the
    // folder can be made in both rounds.
    directory += std::wstring(length - fileName - directory.size(), L'd');
    ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr));
    ConnectionInfoFile wide(directory);
    ConnectionInfoFileA ansi(directory);
    ASSERT_EQ(wide.Path().size(), length);
    ASSERT_EQ(ansi.Path().size(), length);

    DebugCapture debug;
    EXPECT_EQ(wide.Write(MainSection, StatusKey, L"Y"), usable);
    EXPECT_EQ(wide.Read(MainSection, StatusKey), usable ? L"Y" : L"");
    EXPECT_EQ(ansi.Write(WiFiSectionA, SsidKeyA, "Home"), usable);
    EXPECT_EQ(ansi.Read(WiFiSectionA, SsidKeyA, "NULL", 64), usable ? "Home" : "NULL");
    // The message must appear for 260 and must be absent for 259, so both sides of the limit are
    // pinned.
    EXPECT_EQ(debug.Text().find("path too long") != std::string::npos, !usable);
  }
}

// A value GetPrivateProfileString would trim or unquote is stored in quotes and comes back
// exactly, through both views; anything else is stored bare, byte for byte.
TEST(ConnectionInfoFile, ExactWritesComeBackAsWritten) {
  // Quotes are needed when an end of the value is a blank or control character, or when it begins
  // and ends with the same quote mark. A single quote mark is no pair and stays bare, and so does
  // 'x" with its two different marks. The last value has 255 characters and takes 257 bytes in the
  // file, yet must come back whole.
  struct Case {
    std::string value;
    bool bare;
  } cases[] = {
      {"secret pass", true}, {"", true},       {"a\"b", true},      {"\"x", true},       {"\"", true},
      {"x'", true},          {"'x\"", true},   {" x", false},       {"x ", false},      {"\tx", false},
      {"x\x1a", false},      {"\vx\f", false}, {"\"x\"", false},   {"'x'", false},     {"''", false},
      {"\"\"", false},       {"\" x \"", false}, {" " + std::string(253, 'p') + " ", false},
  };
  TempDir dir;
  ConnectionInfoFile wide(dir.Path());
  ConnectionInfoFileA ansi(dir.Path());
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.value << "]");
    ASSERT_TRUE(ansi.WriteExact(WiFiSectionA, PasswordKeyA, c.value));
    EXPECT_EQ(wide.Read(WiFiSection, PasswordKey), ToWide(c.value));
    EXPECT_EQ(ansi.Read(WiFiSectionA, PasswordKeyA, "NULL", 1024), c.value);
    std::string stored = c.bare ? c.value : "\"" + c.value + "\"";
    // The line end belongs to the search, so a stray character after the value would be noticed.
    EXPECT_NE(test::ReadFileBytes(wide.Path()).find("Password=" + stored + "\r\n"), std::string::npos);
    ASSERT_TRUE(wide.Write(WiFiSection, SsidNotUsingKey, ToWide(c.value)));
    EXPECT_EQ(wide.Read(WiFiSection, SsidNotUsingKey), ToWide(c.value)) << "the wide view writes exactly too";
  }
}

// builder writes through the UTF-16 functions and the device-link library through the
// ANSI ones: both must meet in one ANSI file without a byte-order mark.
TEST(ConnectionInfoFile, BothViewsShareOneAnsiFile) {
  ASSERT_EQ(GetACP(), 1252u) << "the cases assume the Western code page";
  TempDir dir;
  ConnectionInfoFile wide(dir.Path());
  ConnectionInfoFileA ansi(dir.Path());
  ASSERT_TRUE(wide.Write(WiFiSection, SsidNotUsingKey, L"caf\u00e9 \u4e2d"));
  ASSERT_TRUE(ansi.Write(WiFiSectionA, SsidKeyA, "na\xefve"));
  EXPECT_EQ(ansi.Read(WiFiSectionA, SsidNotUsingKeyA, "", 256), "caf\xe9 ?")
      << "a character the code page lacks does not survive";
  EXPECT_EQ(wide.Read(WiFiSection, SsidKey), L"na\u00efve");
  std::string bytes = test::ReadFileBytes(wide.Path());
  EXPECT_NE(bytes.find("SSID-NOUSING=caf\xe9 ?"), std::string::npos);
  EXPECT_NE(bytes.find("SSID=na\xefve"), std::string::npos);
  // FF FE at the start would mark the file as UTF-16, and the profile functions would then write
  // UTF-16 text into it.
  EXPECT_NE(bytes.rfind("\xff\xfe", 0), 0u) << "no byte-order mark";
}

// A group of values lands whole or not at all, in the bytes that the same writes made in
// place by the profile functions give; the copy it goes through is never left behind.
TEST(ConnectionInfoFile, AGroupOfValuesIsWrittenWholeOrNotAtAll) {
  const std::string before =
      "[Main]\r\nStatus=Y\r\n[WiFi]\r\nSSID=OldNet\r\nPassword=oldpass\r\nKey=WPA_PSK\r\nSSID-NOUSING=Cafe\r\n";
  // Moves the old network into the backup section and puts a new one in its place, as a swap does.
  // Half of this group would lose one network or mix two, which is why it has to land as a whole.
  const std::vector<ProfileValueA> group = {
      {WiFiBackupSectionA, SsidKeyA, "OldNet"}, {WiFiBackupSectionA, PasswordKeyA, "oldpass"},
      {WiFiBackupSectionA, KeyKeyA, "WPA_PSK"}, {WiFiSectionA, SsidKeyA, "HomeNetwork"},
      {WiFiSectionA, PasswordKeyA, " blanks "}, {WiFiSectionA, KeyKeyA, "RSNA_PSK"}};
  TempDir reference;
  test::WriteFileBytes(reference.File(L"ConnectInfo.ini"), before);
  ConnectionInfoFileA inPlace(reference.Path());
  // Applies the group one value at a time to a second file, which yields the bytes the grouped
  // write has to match, including the order of sections and keys.
  for (const ProfileValueA& value : group) ASSERT_TRUE(inPlace.WriteExact(value.Section, value.Key, value.Value));
  const std::string after = test::ReadFileBytes(inPlace.Path());

  // The stale copy holds another SSID, so a write that built on it and not on the current file
  // would give different bytes.
  struct Case {
    const char* label;
    bool withFile, staleCopy, immutable;
  } cases[] = {
      {"over the file", true, false, false},
      {"over a copy an earlier run left", true, true, false},
      {"a file that cannot be replaced", true, false, true},
      {"no file yet", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    ConnectionInfoFileA file(dir.Path());
    if (c.withFile) test::WriteFileBytes(file.Path(), before);
    if (c.staleCopy) test::WriteFileBytes(dir.File(L"ConnectInfo.new"), "[WiFi]\r\nSSID=Stale\r\n");
    // Declared after the folder and so destroyed before it at the end of each pass, which lifts
    // the protection before the folder goes.
    std::unique_ptr<test::ImmutableFile> immutable;
    if (c.immutable) {
      immutable = std::make_unique<test::ImmutableFile>(file.Path());
      // If the file cannot be protected here, the case would prove nothing, so it is reported as a
      // failure and the loop goes on.
      if (!immutable->Holds()) {
        ADD_FAILURE() << immutable->Problem();
        continue;
      }
    }
    DebugCapture debug;
    bool written = file.WriteAllExact(group);
    // Applies to every outcome: the copy has to be gone after a refused replacement too.
    EXPECT_FALSE(test::FileExists(dir.File(L"ConnectInfo.new")));
    if (c.immutable) {
      EXPECT_FALSE(written);
      EXPECT_EQ(test::ReadFileBytes(file.Path()), before) << "the earlier values stay, all of them";
      EXPECT_NE(debug.Text().find("keeps its previous values"), std::string::npos) << debug.Text();
      continue;
    }
    EXPECT_TRUE(written) << debug.Text();
    // The reference bytes start from an existing file, so they do not fit the case without one.
    // There the values read back below are the proof.
    if (c.withFile) {
      EXPECT_EQ(test::ReadFileBytes(file.Path()), after);
    }
    EXPECT_EQ(file.Read(WiFiSectionA, PasswordKeyA, "", 256), " blanks ");
    EXPECT_EQ(file.Read(WiFiBackupSectionA, SsidKeyA, "", 256), "OldNet");
  }
}

}  // namespace
}  // namespace k3307
