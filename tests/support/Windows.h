#pragma once
#include <windows.h>

#include <string>

namespace k3307::test {

// Polls for a top-level window with this title (any class); nullptr on timeout.
HWND WaitForWindow(const wchar_t* title, DWORD milliseconds);
// Polls until no top-level window with this title exists.
bool WaitForNoWindow(const wchar_t* title, DWORD milliseconds);
// Polls until `condition` holds.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD milliseconds) {
  DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start >= milliseconds) return false;
    Sleep(20);
  }
}

}  // namespace k3307::test
