/*
 * Finds windows by title and reads what they show. The waiting functions poll through WaitUntil,
 * and ReadPixels copies part of a device context into a bitmap whose memory it can read directly.
 */
#include "tests/support/Windows.h"

#include "vcl/GdiObjects.h"

namespace k3307::test {

HWND WaitForWindow(const wchar_t* title, DWORD milliseconds) {
  HWND window = nullptr;
  WaitUntil([&] { return (window = FindWindowW(nullptr, title)) != nullptr; }, milliseconds);
  return window;
}

bool WaitForNoWindow(const wchar_t* title, DWORD milliseconds) {
  return WaitUntil([&] { return FindWindowW(nullptr, title) == nullptr; }, milliseconds);
}

HWND OwnDialogBox(const wchar_t* title) {
  // Class #32770 is the system's dialog box class. Each search resumes after the last box found,
  // so another process's box with the same title is passed over.
  for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", title); box;
       box = FindWindowExW(nullptr, box, L"#32770", title)) {
    DWORD process = 0;
    GetWindowThreadProcessId(box, &process);
    if (process == GetCurrentProcessId()) return box;
  }
  return nullptr;
}

std::vector<std::uint32_t> ReadPixels(HDC source, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return {};
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so the first value is the area's top left pixel.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  vcl::UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib) return {};
  vcl::MemoryDC memory;
  {
    vcl::SelectedObject selected(memory.Get(), dib.Get());
    if (!BitBlt(memory.Get(), 0, 0, width, height, source, area.left, area.top, SRCCOPY)) return {};
  }
  // GDI may batch drawing calls; the flush makes sure the copy has reached `bits` before it is
  // read directly.
  GdiFlush();
  const auto* first = static_cast<const std::uint32_t*>(bits);
  // Rows of 32-bit pixels need no padding, so an area of 4 by 3 is 12 values in a row. They are
  // copied out before `dib` goes.
  return {first, first + static_cast<std::size_t>(width) * height};
}

namespace {

BOOL CALLBACK AddChildWindow(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

}  // namespace

std::vector<HWND> ChildWindowsOf(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, AddChildWindow, reinterpret_cast<LPARAM>(&children));
  return children;
}

}  // namespace k3307::test
