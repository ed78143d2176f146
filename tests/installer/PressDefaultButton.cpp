// Presses the default button (Next, Install, Finish) of a window found by its title, as
// the Enter key would, once that button is enabled; with CAPTION, only once the button
// reads so (its access-key mark aside), so a press meant for one page cannot land on the
// page before it:
//
//   PressDefaultButton.exe TITLE SECONDS [CAPTION]
//
// Exits 0 when it pressed the button within SECONDS, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/support/Windows.h"

namespace {

std::wstring CaptionOf(HWND button) {
  wchar_t text[64] = L"";
  GetWindowTextW(button, text, 64);
  std::wstring caption;
  for (const wchar_t* c = text; *c; ++c)
    if (*c != L'&') caption += *c;
  return caption;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: PressDefaultButton.exe TITLE SECONDS [CAPTION]\n");
    return 2;
  }
  DWORD waitMs = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) * 1000;
  const wchar_t* caption = argc == 4 ? argv[3] : nullptr;
  HWND button = nullptr;
  bool enabled = k3307::test::WaitUntil(
      [&] {
        HWND window = FindWindowW(nullptr, argv[1]);
        button = window ? GetDlgItem(window, IDOK) : nullptr;
        return button && IsWindowEnabled(button) && IsWindowVisible(button) &&
               (!caption || CaptionOf(button) == caption);
      },
      waitMs);
  if (!enabled) return 1;
  SendMessageW(button, BM_CLICK, 0, 0);
  return 0;
}
