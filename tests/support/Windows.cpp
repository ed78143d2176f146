#include "tests/support/Windows.h"

namespace k3307::test {

HWND WaitForWindow(const wchar_t* title, DWORD milliseconds) {
  HWND window = nullptr;
  WaitUntil([&] { return (window = FindWindowW(nullptr, title)) != nullptr; }, milliseconds);
  return window;
}

bool WaitForNoWindow(const wchar_t* title, DWORD milliseconds) {
  return WaitUntil([&] { return FindWindowW(nullptr, title) == nullptr; }, milliseconds);
}

}  // namespace k3307::test
