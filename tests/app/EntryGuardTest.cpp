#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>

#include "app/Startup.h"
#include "tests/support/Windows.h"
#include "vcl/Application.h"

namespace k3307 {
namespace {

// Stands in for the main form's window class and refuses to make the window, so the
// start-up raises the framework's exception from inside the guard.
LRESULT CALLBACK RefuseCreation(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) return FALSE;
  return DefWindowProcW(window, msg, wParam, lParam);
}

TEST(EntryGuard, AnExceptionAtStartUpIsShownAndTheEntryReturns0) {
  ASSERT_EQ(FindWindowW(nullptr, L"K3307MainForm"), nullptr) << "no instance may run";
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = RefuseCreation;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"TK3307MainForm";
  ASSERT_NE(RegisterClassExW(&windowClass), 0);

  const std::wstring title = vcl::Application->Title();
  const DWORD entryThread = GetCurrentThreadId();
  std::wstring text;
  bool shown = false;
  std::thread closer([&] {
    HWND box = nullptr;
    shown = test::WaitUntil([&] { return (box = FindWindowW(L"#32770", title.c_str())) != nullptr; }, 10000);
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
  EXPECT_EQ(text, L"Cannot create the window of K3307MainForm.");
}

}  // namespace
}  // namespace k3307
