// Presses the default button (Next, Install, Finish) of a window found by its title, as
// the Enter key would, once that button is enabled:
//
//   PressDefaultButton.exe TITLE SECONDS
//
// Exits 0 when it pressed the button within SECONDS, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "tests/support/Windows.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: PressDefaultButton.exe TITLE SECONDS\n");
    return 2;
  }
  DWORD waitMs = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) * 1000;
  HWND button = nullptr;
  bool enabled = k3307::test::WaitUntil(
      [&] {
        HWND window = FindWindowW(nullptr, argv[1]);
        button = window ? GetDlgItem(window, IDOK) : nullptr;
        return button && IsWindowEnabled(button) && IsWindowVisible(button);
      },
      waitMs);
  if (!enabled) return 1;
  SendMessageW(button, BM_CLICK, 0, 0);
  return 0;
}
