/*
 * Hands out one memory DC whose bitmap survives between calls and is replaced by a larger one only
 * when an area does not fit.
 */
#include "vcl/BackBuffer.h"

#include <algorithm>

namespace vcl {

TBackBuffer::~TBackBuffer() {
  // A bitmap cannot be deleted while selected, so the original goes back before FBitmap is freed.
  if (FOldBitmap) SelectObject(FDC.Get(), FOldBitmap);
}

HDC TBackBuffer::Prepare(const RECT& area) {
  int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0 || !FDC.Get()) return nullptr;
  if (width > FWidth || height > FHeight) {
    // Neither side shrinks: 800 x 100 asked for 200 x 300 becomes 800 x 300.
    int newWidth = std::max(width, FWidth), newHeight = std::max(height, FHeight);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = newWidth;
    info.bmiHeader.biHeight = -newHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return nullptr;
    HGDIOBJ previous = SelectObject(FDC.Get(), bitmap.Get());
    if (!FOldBitmap) FOldBitmap = previous;
    FBitmap = std::move(bitmap);
    FWidth = newWidth;
    FHeight = newHeight;
  }
  HDC dc = FDC.Get();
  // The clip left by the last call would otherwise still cut this one.
  SelectClipRgn(dc, nullptr);
  SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  return dc;
}

}  // namespace vcl
