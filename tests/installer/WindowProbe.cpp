// Looks for a program as its user sees it: a top-level window with its title, and the
// notification icon that the window owns.
//
//   WindowProbe.exe TITLE SECONDS [--icon]
//
// Waits at most SECONDS for the window, and with --icon for its icon too (a window that
// never has one, as the installer's, would otherwise hold the probe for all of SECONDS),
// then prints
//   window: yes | no
//   icon: yes | no
// and exits 0 when the window is there.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "tests/app/NotificationArea.h"
#include "tests/support/Windows.h"

namespace {

using namespace k3307;

// The identifier the wizard gives its one notification icon.
constexpr UINT IconId = 1;

}  // namespace

int wmain(int argc, wchar_t** argv) {
  bool waitForIcon = argc == 4 && std::wcscmp(argv[3], L"--icon") == 0;
  if (argc != 3 && !waitForIcon) {
    std::fprintf(stderr, "usage: WindowProbe.exe TITLE SECONDS [--icon]\n");
    return 2;
  }
  const wchar_t* title = argv[1];
  DWORD waitMs = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) * 1000;
  DWORD start = GetTickCount();
  HWND window = test::WaitForWindow(title, waitMs);
  DWORD left = waitForIcon ? waitMs - std::min(waitMs, GetTickCount() - start) : 0;
  bool icon = window && test::WaitUntil([&] { return test::notification_area::HasIcon(window, IconId); }, left);
  std::printf("window: %s\nicon: %s\n", window ? "yes" : "no", icon ? "yes" : "no");
  return window ? 0 : 1;
}
