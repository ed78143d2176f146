/*
 * Copies the screen into a bitmap whose pixels lie in this process's memory, then writes the two
 * headers and those pixels to the file in one piece.
 */
#include "tests/app/ScreenPicture.h"

#include <string>

#include "tests/support/TestPaths.h"

namespace k3307::test {

bool SaveScreen(const std::wstring& path) {
  int width = GetSystemMetrics(SM_CXSCREEN);
  int height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  // A positive height stores the bottom row first, as the file does, so the rows are written
  // without turning them.
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = bitmap != nullptr;
  if (ok) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    ok = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) != FALSE;
    // GDI may still hold the copy in its batch; it must be finished before the pixels are read
    // through `bits`.
    GdiFlush();
    SelectObject(memory, old);
  }
  std::string file;
  if (ok) {
    // Each row is padded to a multiple of 4 bytes: a width of 1366 gives 4098 bytes of pixels and
    // a stride of 4100.
    DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    BITMAPFILEHEADER fileHeader = {};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
    fileHeader.bfSize = fileHeader.bfOffBits + stride * height;
    file.append(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    file.append(reinterpret_cast<const char*>(&header), sizeof header);
    file.append(static_cast<const char*>(bits), stride * height);
    WriteFileBytes(path, file);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}

}  // namespace k3307::test
