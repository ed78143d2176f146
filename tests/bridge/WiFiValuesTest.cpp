// The tablet's Wi-Fi values through the real libraries as the wizard moves them: typed and
// stored, read back and sent again, backed up and restored by a swap. The tablet must
// receive exactly what was typed every time.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/ConnectionInfoFile.h"
#include "common/TextConversion.h"
#include "tests/bridge/BridgeFolder.h"
#include "tests/devicelink/SimulatedTablet.h"

namespace k3307::test {
namespace {

using namespace connectinfo;

struct Values {
  std::wstring Ssid;
  std::wstring Password;
  std::wstring Key;
};

// One driver argument, as the C runtime splits a command line back into arguments.
std::wstring Argument(const std::wstring& text) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : text) {
    if (c == L'\\') {
      ++backslashes;
    } else {
      if (c == L'"') quoted.append(backslashes + 1, L'\\');
      backslashes = 0;
    }
    quoted += c;
  }
  quoted.append(backslashes, L'\\');
  return quoted + L"\"";
}

// Reads a profile file as any reader of the tablet's copy would, with room to spare.
std::wstring ProfileValue(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(section, key, L"(missing)", value, 1024, path.c_str());
  return value;
}

class WiFiValues : public testing::Test {
 protected:
  void SetUp() override {
    FTablet.AddDevice({L"K3307 Tablet", L"K3307"});
    FFolder.AllLibraries();
  }

  // What builder does: SetCurrentWiFiInfo with these values and the backup flag.
  void Store(const Values& values, int backup) const {
    DriverRun run = FFolder.Run(L"init wifi " + Argument(values.Ssid) + L" " + Argument(values.Password) + L" " +
                                Argument(values.Key) + L" " + std::to_wstring(backup));
    ASSERT_EQ(run.Result("InitInterface="), "1");
    ASSERT_EQ(run.Result("SetCurrentWiFiInfo"), "");
  }

  // A section as the wizard reads it back for a re-send or a swap.
  Values ReadBack(const wchar_t* section) const {
    ConnectionInfoFile file(FFolder.Path());
    return {file.Read(section, SsidKey), file.Read(section, PasswordKey), file.Read(section, KeyKey)};
  }

  std::wstring TabletCopy() const {
    for (const auto& object : FTablet.Objects())
      if (object.OriginalFileName == FileName) return object.DataFile;
    return L"(no copy on the tablet)";
  }

  // The section holds exactly these values, on the base PC and in the tablet's copy.
  void ExpectHolds(const wchar_t* section, const Values& values) const {
    EXPECT_EQ(ReadBack(section).Ssid, values.Ssid);
    EXPECT_EQ(ReadBack(section).Password, values.Password);
    EXPECT_EQ(ReadBack(section).Key, values.Key);
    std::wstring copy = TabletCopy();
    EXPECT_EQ(ProfileValue(copy, section, SsidKey), values.Ssid) << "tablet";
    EXPECT_EQ(ProfileValue(copy, section, PasswordKey), values.Password) << "tablet";
    EXPECT_EQ(ProfileValue(copy, section, KeyKey), values.Key) << "tablet";
  }

  std::string FileBytes() const { return ReadFileBytes(FFolder.File(FileName)); }

  SimulatedTablet FTablet;
  BridgeFolder FFolder;
};

struct Case {
  const char* label;
  Values typed;
};

// Sent, re-sent from what the file gives back, backed up by another network's write, and
// swapped back from what the backup gives back: each time the tablet holds what was typed.
TEST_F(WiFiValues, ReachTheTabletAsTypedOnEverySend) {
  const std::wstring hexKey = L"00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
  const Case cases[] = {
      {"blanks at both ends", {L" Home Net ", L"  pass word  ", L"RSNA_PSK"}},
      {"tabs at both ends", {L"\tHome", L"pass\t", L"RSNA_PSK"}},
      {"inside double quotes", {L"\"Cafe\"", L"\"secret\"", L"WPA_PSK"}},
      {"inside single quotes, or quotes and blanks", {L"'Cafe'", L"\" x \"", L"\""}},
      {"63 characters and a 64-digit key", {std::wstring(63, L'n'), hexKey, L"RSNA_PSK"}},
      {"255 bytes with blanks at both ends", {L"Home", L" " + std::wstring(253, L'p') + L" ", L"RSNA_PSK"}},
      {"non-ASCII in the code page", {L"Caf\u00e9 Z\u00fcrich", L" na\u00efve \u00fc ", L"RSNA_PSK"}},
      {"empty password", {L"Open", L"", L"80211_OPEN"}},
  };
  const Values other = {L"Other", L"otherpass", L"WPA_PSK"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeleteFileW(FFolder.File(FileName).c_str());

    ASSERT_NO_FATAL_FAILURE(Store(c.typed, 0));
    { SCOPED_TRACE("first send"); ExpectHolds(WiFiSection, c.typed); }

    ASSERT_NO_FATAL_FAILURE(Store(ReadBack(WiFiSection), 0));
    { SCOPED_TRACE("re-send"); ExpectHolds(WiFiSection, c.typed); }

    ASSERT_NO_FATAL_FAILURE(Store(other, 1));
    { SCOPED_TRACE("backed up"); ExpectHolds(WiFiBackupSection, c.typed); }

    ASSERT_NO_FATAL_FAILURE(Store(ReadBack(WiFiBackupSection), 1));
    {
      SCOPED_TRACE("swapped back");
      ExpectHolds(WiFiSection, c.typed);
      ExpectHolds(WiFiBackupSection, other);
    }
  }
}

// The tablet reads the file itself: an ordinary value is stored bare, byte for byte.
TEST_F(WiFiValues, OrdinaryValuesAreStoredBare) {
  ASSERT_NO_FATAL_FAILURE(Store({L"Home", L"secret pass", L"RSNA_PSK"}, 0));
  ASSERT_NO_FATAL_FAILURE(Store({L"Other", L"it's \"fine\"", L"WPA_PSK"}, 1));
  const std::string expected =
      "[WiFi]\r\nSSID=Other\r\nPassword=it's \"fine\"\r\nKey=WPA_PSK\r\n"
      "[WiFi-BAK]\r\nSSID=Home\r\nPassword=secret pass\r\nKey=RSNA_PSK\r\n";
  EXPECT_EQ(FileBytes(), expected);
  EXPECT_EQ(ReadFileBytes(TabletCopy()), expected);
}

}  // namespace
}  // namespace k3307::test
