#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace k3307::test {

// Polls for a top-level window with this title (any class); nullptr on timeout.
HWND WaitForWindow(const wchar_t* title, DWORD milliseconds);
// Polls until no top-level window with this title exists.
bool WaitForNoWindow(const wchar_t* title, DWORD milliseconds);
// A dialog box of this process with this title; nullptr when there is none. Test programs
// run side by side, and another may show a box of the same title at the same time.
HWND OwnDialogBox(const wchar_t* title);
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

// The child windows of `parent`, all levels, in the platform's order.
std::vector<HWND> ChildWindowsOf(HWND parent);

// The pixels of `area` of a device context (the screen's: GetDC(nullptr)), top row first,
// each as the platform's 32-bit B, G, R, A quad; empty when they cannot be read.
std::vector<std::uint32_t> ReadPixels(HDC source, const RECT& area);

}  // namespace k3307::test
