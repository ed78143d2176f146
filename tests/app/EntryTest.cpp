#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/support/DebuggedProcess.h"
#include "tests/support/StagedFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Windows.h"

namespace k3307::test {
namespace {

constexpr wchar_t Marker[] = L"K3307MainForm";
constexpr DWORD StartTimeout = 20000;

// A running wizard in its own staged folder, and second starts made beside it.
class Entry : public testing::Test {
 protected:
  // The tablet already knows the default scenario's network, so the background check of a
  // hidden start stays quiet and the window stays hidden.
  void WriteStatus(const std::string& value) {
    WriteFileBytes(folder.File(L"ConnectInfo.ini"), "[Main]\r\nStatus=" + value + "\r\n" + KnownNetwork);
  }
  static constexpr char KnownNetwork[] = "[WiFi]\r\nSSID=HomeNetwork\r\n";

  std::unique_ptr<DebuggedProcess> Start(const std::wstring& arguments = L"") {
    auto process = std::make_unique<DebuggedProcess>(Quoted(folder.Builder()) + L" " + arguments,
                                                     folder.Path());
    EXPECT_TRUE(process->Started());
    return process;
  }

  // Starts the instance and waits until its loop runs, so visibility is settled.
  std::unique_ptr<DebuggedProcess> StartInstance() {
    auto instance = Start();
    EXPECT_NE(WaitForWindow(Marker, StartTimeout), nullptr) << "the instance's window";
    EXPECT_TRUE(instance->WaitForIdle(StartTimeout));
    return instance;
  }

  // A second start that must end by itself with exit code 0.
  void SecondStartEnds(const std::wstring& commandLine) {
    DebuggedProcess second(commandLine, folder.Path());
    ASSERT_TRUE(second.WaitForExit(StartTimeout)) << "the second start ended";
    EXPECT_EQ(second.ExitCode(), 0u);
  }

  static bool InstanceVisible() { return IsWindowVisible(FindWindowW(nullptr, Marker)) != FALSE; }
  // The form shows at the end of its creation; on a loaded machine the wait for input idle
  // has been seen to return before that (a full run, once), so a shown form is waited for.
  static bool InstanceShows() { return WaitUntil(InstanceVisible, StartTimeout); }

  StagedFolder folder;
};

TEST_F(Entry, QuitEndsTheRunningInstanceAndItself) {
  struct Case { const char* label; std::wstring arguments; } cases[] = {
      {"plain", L"-q"},
      {"blanks and tabs before it", L" \t  \t-q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto instance = StartInstance();
    SecondStartEnds(Quoted(folder.Builder()) + c.arguments);
    ASSERT_TRUE(instance->WaitForExit(StartTimeout)) << "the running instance ended";
    EXPECT_EQ(instance->ExitCode(), 0u);
  }
}

TEST_F(Entry, QuitFromAQuotedProgramNameWithBlanks) {
  TempDir other;
  std::wstring blanks = other.File(L"with blanks");
  CopyTree(folder.Path(), blanks);
  auto instance = StartInstance();
  SecondStartEnds(Quoted(blanks + L"\\builder.exe") + L"\t -q");
  ASSERT_TRUE(instance->WaitForExit(StartTimeout));
  EXPECT_EQ(instance->ExitCode(), 0u);
}

TEST_F(Entry, QuitWithNoInstanceStartsNothing) {
  SecondStartEnds(Quoted(folder.Builder()) + L" -q");
  EXPECT_EQ(FindWindowW(nullptr, Marker), nullptr);
}

TEST_F(Entry, SettingShowsAHiddenInstanceAndEnds) {
  WriteStatus("Y");
  auto instance = StartInstance();
  ASSERT_FALSE(InstanceVisible());
  SecondStartEnds(Quoted(folder.Builder()) + L" -setting");
  EXPECT_TRUE(WaitUntil(InstanceVisible, 5000)) << "the instance shows itself";
  EXPECT_FALSE(instance->Exited());
}

TEST_F(Entry, SettingWithNoInstanceIsANormalStart) {
  auto instance = Start(L"-setting");
  ASSERT_NE(WaitForWindow(Marker, StartTimeout), nullptr);
  ASSERT_TRUE(instance->WaitForIdle(StartTimeout));
  EXPECT_TRUE(InstanceShows());
}

// Anything but the exact requests: with an instance the second start just ends and the
// instance stays hidden; with none it is a normal start.
TEST_F(Entry, OtherArgumentsAreNoRequest) {
  const wchar_t* arguments[] = {L"-Q", L"-q ", L"-q x", L"", L"-settings", L"/q"};
  WriteStatus("Y");
  for (const wchar_t* argument : arguments) {
    SCOPED_TRACE(testing::Message() << "[" << argument << "]");
    auto instance = StartInstance();
    SecondStartEnds(Quoted(folder.Builder()) + L" " + argument);
    Sleep(300);
    EXPECT_FALSE(instance->Exited()) << "the instance still runs";
    EXPECT_FALSE(InstanceVisible()) << "and stays hidden";
    instance->Kill();
  }
  WriteStatus("");
  for (const wchar_t* argument : arguments) {
    SCOPED_TRACE(testing::Message() << "alone [" << argument << "]");
    auto instance = Start(argument);
    EXPECT_NE(WaitForWindow(Marker, StartTimeout), nullptr) << "a normal start";
    instance->Kill();
    WaitForNoWindow(Marker, 5000);
  }
}

TEST_F(Entry, StartsHiddenOnlyForStatusY) {
  using namespace std::string_literals;
  struct Case { const char* label; std::optional<std::string> file; bool visible; } cases[] = {
      {"Y", std::string("[Main]\r\nStatus=Y\r\n") + KnownNetwork, false},
      {"lower-case y", "[Main]\r\nStatus=y\r\n", true},
      {"Y with more", "[Main]\r\nStatus=Yes\r\n", true},
      {"no file", std::nullopt, true},
      {"not an INI file", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe[Main]"s, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeleteFileW(folder.File(L"ConnectInfo.ini").c_str());
    if (c.file) WriteFileBytes(folder.File(L"ConnectInfo.ini"), *c.file);
    auto instance = StartInstance();
    EXPECT_EQ(c.visible ? InstanceShows() : InstanceVisible(), c.visible);
    EXPECT_TRUE(instance->WaitForLine("ConnectInfo.ini", 1000)) << "the file's path is written";
    instance->Kill();
    WaitForNoWindow(Marker, 5000);
  }
}

TEST_F(Entry, BadConnectionInfoFilesStillShowTheForm) {
  std::string huge(8 * 1024 * 1024, 'x');
  for (std::size_t i = 0; i < huge.size(); i += 97) huge[i] = '\n';
  struct Case { const char* label; std::string bytes; bool readOnly; } cases[] = {
      {"binary junk", std::string("\0\xff\xfe\x01[Main]\0Status=Y\0", 20), false},
      {"very large", "[Main]\r\n" + huge, false},
      {"read-only", "[Main]\r\nStatus=N\r\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::wstring path = folder.File(L"ConnectInfo.ini");
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteFileBytes(path, c.bytes);
    if (c.readOnly) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    auto instance = StartInstance();
    EXPECT_TRUE(InstanceShows());
    EXPECT_FALSE(instance->Exited());
    instance->Kill();
    WaitForNoWindow(Marker, 5000);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

TEST_F(Entry, APlainSecondStartLeavesAHiddenInstanceHidden) {
  WriteStatus("Y");
  auto instance = StartInstance();
  SecondStartEnds(Quoted(folder.Builder()));
  Sleep(300);
  EXPECT_FALSE(InstanceVisible());
  EXPECT_FALSE(instance->Exited());
}

// The system menu's close command (WM_SYSCOMMAND with SC_CLOSE) ends the application, and with it the process.
TEST_F(Entry, TheCloseCommandEndsTheInstance) {
  auto instance = StartInstance();
  PostMessageW(FindWindowW(nullptr, Marker), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(instance->WaitForExit(StartTimeout));
  EXPECT_EQ(instance->ExitCode(), 0u);
}

}  // namespace
}  // namespace k3307::test
