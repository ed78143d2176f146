/*
 * Tests what BridgeBinding does when BridgeInterface.dll is missing, has only some of its exports,
 * or is complete. The first three tests bind in this process and read the debug lines, so the
 * DebugCapture has to be in place before Bind. The last starts the builder as a separate process
 * from a folder without the library and checks that its main window still appears.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "app/BridgeBinding.h"
#include "common/ProgramDirectory.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/DebuggedProcess.h"
#include "tests/support/StagedFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Windows.h"

namespace k3307::test {
namespace {

const char* const Exports[] = {
    "InitInterface",  "CheckWiFiConnection", "ExecStartSoftAP",    "ExecStopSoftAP",
    "SetSoftAPInfo",  "ExecGetDevices",      "SetCurrentWiFiInfo", "GetDeviceStatus",
    "SwitchtoAndroid", "DisplayOff",         "WriteSplashtopInfo", "GetSystemID",
};

// Counts only lines that start with "[K3307]", so debug output in any other form doesn't disturb
// the numbers.
std::size_t LinesNaming(const std::vector<std::string>& lines, const std::string& name) {
  return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind("[K3307]", 0) == 0 && line.find(name) != std::string::npos;
  });
}

// Every slot that has nothing behind it answers as "nothing there".
void ExpectNothingThere(const BridgeBinding& bridge, bool hasInit, std::uint32_t status) {
  // Filled beforehand to prove that an empty slot leaves the caller's buffers alone.
  wchar_t ssid[256] = L"before";
  wchar_t authentication[256] = L"before";
  EXPECT_EQ(bridge.InitInterface(), hasInit);
  EXPECT_FALSE(bridge.CheckWiFiConnection(ssid, authentication));
  EXPECT_STREQ(ssid, L"before");
  EXPECT_STREQ(authentication, L"before");
  EXPECT_EQ(bridge.SetSoftAPInfo(L"K3307-NO-CONNECT", L"P0123456789"), FALSE);
  EXPECT_EQ(bridge.GetDeviceStatus(), status);
  EXPECT_EQ(bridge.SwitchtoAndroid(), 0);
  EXPECT_EQ(bridge.DisplayOff(), 0);
  EXPECT_EQ(bridge.GetSystemID(), nullptr);
  // These return nothing to compare; the check is that calling them with nothing behind them comes
  // back at all.
  bridge.ExecStartSoftAP();
  bridge.ExecStopSoftAP();
  bridge.ExecGetDevices();
  bridge.SetCurrentWiFiInfo(L"Home", L"secret", L"RSNA_PSK", 0);
  bridge.WriteSplashtopInfo(L"C:\\missing\\Info.ini");
}

TEST(BridgeBinding, NoLibraryLeavesEverySlotEmpty) {
  TempDir empty;
  DebugCapture capture;
  BridgeBinding bridge;
  bridge.Bind(empty.Path());
  auto lines = capture.Lines();
  // Exactly one line: a missing library is reported once, not again for each export.
  ASSERT_EQ(LinesNaming(lines, "Can't load"), 1u) << capture.Text();
  EXPECT_EQ(LinesNaming(lines, "BridgeInterface.dll"), 1u);
  ExpectNothingThere(bridge, false, 0);
}

TEST(BridgeBinding, MissingExportsAreNamedAndSkipped) {
  DebugCapture capture;
  BridgeBinding bridge;
  bridge.Bind(ProgramDirectory() + L"\\app-fakes\\partial");
  auto lines = capture.Lines();
  for (const char* name : Exports) {
    bool present = std::string(name) == "InitInterface" || std::string(name) == "GetDeviceStatus";
    // The blank before and the comma after make the whole name match, not a part of a longer one.
    EXPECT_EQ(LinesNaming(lines, std::string(" ") + name + ","), present ? 0u : 1u) << name;
  }
  // True and 7 can only come from bound slots, since an empty one answers false and 0, as in the
  // test above.
  ExpectNothingThere(bridge, true, 7);
}

TEST(BridgeBinding, TheStagedBridgeHasEveryExport) {
  DebugCapture capture;
  BridgeBinding bridge;
  bridge.Bind(StageDirectory());
  // A complaint about the library or one of its exports would name the file, so no such line means
  // that everything was found.
  EXPECT_EQ(LinesNaming(capture.Lines(), "BridgeInterface.dll"), 0u) << capture.Text();
}

TEST(BridgeBinding, BuilderWithoutTheBridgeStillShowsItsForm) {
  StagedFolder folder;
  // Has to happen before the builder starts, so that the library is already gone when it looks for
  // it.
  ASSERT_TRUE(DeleteFileW(folder.File(L"BridgeInterface.dll").c_str()));
  DebuggedProcess builder(Quoted(folder.Builder()), folder.Path());
  ASSERT_TRUE(builder.Started());
  HWND form = WaitForWindow(L"K3307MainForm", 20000);
  ASSERT_NE(form, nullptr);
  // Shown once the form's creation is done and the message loop runs; the first wait for
  // input can come before that.
  EXPECT_TRUE(builder.WaitForIdle(20000));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(form) != FALSE; }, 20000));
  EXPECT_TRUE(builder.WaitForLine("Can't load", 5000)) << builder.Text();
  EXPECT_NE(builder.Text().find("BridgeInterface.dll"), std::string::npos);
  EXPECT_FALSE(builder.Exited());
  // The builder runs until it is killed. Waiting for its window to go keeps a later search for the
  // same window class from finding this one.
  builder.Kill();
  WaitForNoWindow(L"K3307MainForm", 5000);
}

}  // namespace
}  // namespace k3307::test
