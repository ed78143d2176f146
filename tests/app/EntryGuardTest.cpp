#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "app/Startup.h"
#include "common/ProgramDirectory.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Windows.h"
#include "vcl/Application.h"

namespace k3307 {
namespace {

TEST(EntryGuard, AnExceptionAtStartUpIsShownAndTheEntryReturns0) {
  // The test program's folder has no skin: the main form's creation raises the
  // framework's file error from inside the guard.
  ASSERT_EQ(FindWindowW(nullptr, L"K3307MainForm"), nullptr) << "no instance may run";

  const std::wstring title = vcl::Application->Title();
  const DWORD entryThread = GetCurrentThreadId();
  std::wstring text;
  bool shown = false;
  std::thread closer([&] {
    HWND box = nullptr;
    shown = test::WaitUntil([&] { return (box = test::OwnDialogBox(title.c_str())) != nullptr; }, 10000);
    if (!shown) {
      // No display: do not leave the entry in a message loop.
      PostThreadMessageW(entryThread, WM_QUIT, 0, 0);
      return;
    }
    wchar_t buffer[256] = {};
    GetDlgItemTextW(box, 0xFFFF, buffer, 256);
    text = buffer;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  int exitCode = RunBuilder(L"builder.exe");
  closer.join();

  EXPECT_EQ(exitCode, 0);
  ASSERT_TRUE(shown) << "the exception display";
  EXPECT_EQ(text.rfind(L"Cannot open file \"", 0), 0u);
  EXPECT_NE(text.find(L"OOBE BG color.png"), std::wstring::npos);
}

// A library planted in the current directory (a download folder, a share) is found by a
// plain load by name until the entry restricts the search to the program's folder and
// System32, for everything loaded afterwards.
TEST(EntryGuard, LibrariesAreNotTakenFromTheCurrentDirectoryOnceTheEntryRan) {
  test::TempDir current;
  ASSERT_TRUE(CopyFileW((ProgramDirectory() + L"\\app-fakes\\partial\\BridgeInterface.dll").c_str(),
                        current.File(L"planted.dll").c_str(), FALSE));
  wchar_t before[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryW(current.Path().c_str()));

  HMODULE planted = LoadLibraryW(L"planted.dll");
  EXPECT_NE(planted, nullptr) << "the platform's own search looks in the current directory";
  if (planted) FreeLibrary(planted);

  RestrictLibrarySearch();
  planted = LoadLibraryW(L"planted.dll");
  EXPECT_EQ(planted, nullptr) << "found in the current directory after the entry";
  if (planted) FreeLibrary(planted);
  SetCurrentDirectoryW(before);
}

}  // namespace
}  // namespace k3307
