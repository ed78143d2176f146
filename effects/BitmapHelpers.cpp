/*
 * Reads, copies and blends pixels row by row between bitmaps, canvases and integer maps.
 * BlendBitmap is BlendBitmapArea over the whole destination; that function cuts the area with
 * ClipBlendArea and gives each row to a PixelBlender. BlendBitmapOntoCanvas writes straight into
 * the canvas's DIB section when DirectPixelsOf allows it, and otherwise captures the canvas,
 * blends into the capture with BlendBitmapArea and copies it back. That capture is one scratch
 * bitmap per thread, kept between calls.
 */
#include "effects/BitmapHelpers.h"

#include <algorithm>
#include <cmath>

#include "effects/PixelBlender.h"

namespace k3307 {

using vcl::TBitmap;
using vcl::TCanvas;

namespace {

int WidthOf(const RECT& rect) { return rect.right - rect.left; }
int HeightOf(const RECT& rect) { return rect.bottom - rect.top; }

// Any format but 32-bit counts as 3 bytes, so the caller must first make sure the bitmap is 24- or
// 32-bit.
int BytesPerPixel(const TBitmap& bitmap) { return bitmap.PixelFormat() == vcl::pf32bit ? 4 : 3; }

// The pixels of a device context's bitmap when they can be written directly: a top-down
// 24- or 32-bit DIB section, no scaling and a rectangular clip.
struct DirectPixels {
  BYTE* bits = nullptr;
  // Bytes from one row to the next, padding included: a 24-bit row of 5 pixels has 15 bytes of
  // colour but a stride of 16.
  int stride = 0;
  int bytesPerPixel = 0;
  int width = 0;
  int height = 0;
  // Added to logical coordinates to reach pixels of the bitmap.
  POINT viewport = {0, 0};
};

bool DirectPixelsOf(HDC dc, DirectPixels& pixels) {
  // In MM_TEXT one logical unit is one pixel, so an offset is enough to convert coordinates.
  if (GetMapMode(dc) != MM_TEXT) return false;
  auto bitmap = static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP));
  DIBSECTION section = {};
  // GetObjectW fills a whole DIBSECTION only for a DIB section; for an ordinary bitmap it returns
  // a smaller size and the test fails.
  if (!bitmap || GetObjectW(bitmap, sizeof section, &section) != sizeof section) return false;
  const BITMAPINFOHEADER& header = section.dsBmih;
  // A negative height marks a top-down bitmap, whose row 0 comes first in memory. The row
  // addresses computed from bits rely on that.
  if (!section.dsBm.bmBits || header.biHeight >= 0 || header.biCompression != BI_RGB) return false;
  if (header.biBitCount != 24 && header.biBitCount != 32) return false;
  pixels.bits = static_cast<BYTE*>(section.dsBm.bmBits);
  pixels.stride = section.dsBm.bmWidthBytes;
  pixels.bytesPerPixel = header.biBitCount / 8;
  pixels.width = header.biWidth;
  pixels.height = -header.biHeight;
  GetViewportOrgEx(dc, &pixels.viewport);
  return true;
}

// The reusable capture of BlendBitmapOntoCanvas: fresh megabytes per paint are slow.
TBitmap& CaptureScratch(int width, int height) {
  // Each call on a thread returns this same bitmap, so a result is good only until the next call
  // there. It can be larger than asked; use only its top left width x height.
  static thread_local TBitmap scratch;
  if (scratch.Width() < width || scratch.Height() < height) {
    scratch.Assign(nullptr);
    scratch.SetPixelFormat(vcl::pf24bit);
    scratch.SetSize(std::max(width, scratch.Width()), std::max(height, scratch.Height()));
  }
  return scratch;
}

}  // namespace

IntMap LuminanceMap(TBitmap& bitmap, const RECT& rect) {
  // A rectangle with its edges reversed counts as empty instead of giving a negative size.
  int h = std::max(HeightOf(rect), 0);
  int w = std::max(WidthOf(rect), 0);
  IntMap map(h, w);
  if (bitmap.PixelFormat() != vcl::pf24bit && bitmap.PixelFormat() != vcl::pf32bit)
    bitmap.SetPixelFormat(vcl::pf24bit);
  int size = BytesPerPixel(bitmap);
  for (int i = 0; i < h; ++i) {
    std::int32_t* out = map.Row(i);
    int y = rect.top + i;
    if (y < 0 || y >= bitmap.Height()) {
      std::fill(out, out + w, 0);
      continue;
    }
    const BYTE* row = bitmap.ScanLine(y);
    for (int j = 0; j < w; ++j) {
      int x = rect.left + j;
      if (x < 0 || x >= bitmap.Width()) {
        out[j] = 0;
        continue;
      }
      const BYTE* p = row + x * size;
      // Bytes lie in the order blue, green, red. Adding 0.5 before the truncation rounds to the
      // nearest integer: R 200, G 100, B 50 gives 59.8 + 58.7 + 5.7 + 0.5 = 124.7, stored as 124.
      double sum = p[2] * 0.299 + p[1] * 0.587 + p[0] * 0.114 + 0.5;
      out[j] = static_cast<std::int32_t>(std::trunc(sum));
    }
  }
  return map;
}

void SetAlphaFromMap(TBitmap& bitmap, const RECT& rect, const IntMap& map) {
  if (bitmap.PixelFormat() != vcl::pf32bit) return;
  // Where map and rectangle differ in size, only the part they share is written, from the top left
  // of both.
  int h = std::min(HeightOf(rect), map.Rows());
  int w = std::min(WidthOf(rect), map.Cols());
  for (int i = 0; i < h; ++i) {
    int y = rect.top + i;
    if (y < 0 || y >= bitmap.Height()) continue;
    BYTE* row = bitmap.ScanLine(y);
    const std::int32_t* values = map.Row(i);
    for (int j = 0; j < w; ++j) {
      int x = rect.left + j;
      if (x < 0 || x >= bitmap.Width()) continue;
      BYTE* p = row + x * 4;
      std::int32_t v = std::min(values[j], 255);
      p[3] = static_cast<BYTE>(v);
      if (v == 0) p[0] = p[1] = p[2] = 0;
    }
  }
}

void CaptureCanvasRect(TCanvas& canvas, TBitmap& bitmap, const RECT& rect) {
  int w = WidthOf(rect), h = HeightOf(rect);
  bitmap.SetPixelFormat(vcl::pf24bit);
  bitmap.SetSize(w, h);
  canvas.SetCopyMode(vcl::cmSrcCopy);
  bitmap.Canvas().CopyRect({0, 0, w, h}, canvas, rect);
}

void CopyBitmapToCanvas(TCanvas& canvas, const RECT& rect, TBitmap& bitmap, POINT origin) {
  canvas.SetCopyMode(vcl::cmSrcCopy);
  // The source has the size of rect, so nothing is scaled: rect (10, 10, 40, 30) with origin (5,
  // 5) reads (5, 5, 35, 25).
  RECT source = {origin.x, origin.y, origin.x + WidthOf(rect), origin.y + HeightOf(rect)};
  canvas.CopyRect(rect, bitmap.Canvas(), source);
}

// Left and top are settled first, moving rect and origin together, because the room left in the
// source depends on the final origin. With rect (-10, 0, 50, 40), origin (0, 0), a 30 x 100 source
// and a 100 x 100 destination, left becomes 0 and origin.x 10; 20 source columns remain, so right
// becomes 20. The result can be empty or have right below left, so callers must test its size.
BlendArea ClipBlendArea(const TBitmap& destination, const RECT& rect, const TBitmap& source, POINT origin) {
  RECT r = rect;
  POINT o = origin;
  if (r.left < 0) o.x -= r.left, r.left = 0;
  if (o.x < 0) r.left -= o.x, o.x = 0;
  if (r.top < 0) o.y -= r.top, r.top = 0;
  if (o.y < 0) r.top -= o.y, o.y = 0;
  int sw = std::max(source.Width() - static_cast<int>(o.x), 0);
  int sh = std::max(source.Height() - static_cast<int>(o.y), 0);
  r.right = std::min({r.right, static_cast<LONG>(destination.Width()), static_cast<LONG>(r.left + sw)});
  r.bottom = std::min({r.bottom, static_cast<LONG>(destination.Height()), static_cast<LONG>(r.top + sh)});
  return {r, o};
}

void BlendBitmapArea(TBitmap& destination, const RECT& rect, const TBitmap& source, POINT origin,
                     BYTE opacity) {
  BlendArea area = ClipBlendArea(destination, rect, source, origin);
  // This comes before the source's format is tested, so the destination becomes 24-bit even when
  // nothing is blended.
  if (destination.PixelFormat() != vcl::pf24bit) destination.SetPixelFormat(vcl::pf24bit);
  if (source.PixelFormat() != vcl::pf32bit) return;
  const RECT& r = area.rect;
  int w = WidthOf(r), h = HeightOf(r);
  if (w <= 0 || h <= 0) return;

  PixelBlender blender(opacity);
  for (int i = 0; i < h; ++i)
    blender.Row(source.ScanLine(area.origin.y + i) + area.origin.x * 4, destination.ScanLine(r.top + i) + r.left * 3,
                w, 3);
}

// The smaller size decides on each axis: a 60 x 90 source over a 100 x 80 destination blends 60 x
// 80 pixels.
void BlendBitmap(TBitmap& destination, const TBitmap& source, BYTE opacity) {
  BlendBitmapArea(destination, {0, 0, destination.Width(), destination.Height()}, source, {0, 0}, opacity);
}

// Only what the clip lets through is blended. A canvas over a DIB section (a double
// buffer) is blended in place; any other goes through a 24-bit capture.
void BlendBitmapOntoCanvas(TCanvas& canvas, const RECT& rect, const TBitmap& source, POINT origin,
                           BYTE opacity) {
  if (source.PixelFormat() != vcl::pf32bit) return;
  HDC dc = canvas.Handle();
  RECT clip, visible;
  int clipKind = GetClipBox(dc, &clip);
  if (clipKind == NULLREGION || clipKind == ERROR || !IntersectRect(&visible, &rect, &clip)) return;
  // The origin follows the cut: if rect starts at x 10 and the visible part at 25, the source is
  // read 15 columns further right.
  origin.x += visible.left - rect.left;
  origin.y += visible.top - rect.top;

  DirectPixels pixels;
  // Direct writes bypass GDI's clipping. With a complex region the clip box also covers pixels
  // outside the clip, so that case takes the capture path.
  if (clipKind == SIMPLEREGION && DirectPixelsOf(dc, pixels)) {
    // Logical to device coordinates, then kept inside the bitmap and the source.
    RECT device = visible;
    OffsetRect(&device, pixels.viewport.x, pixels.viewport.y);
    RECT bounds = {0, 0, pixels.width, pixels.height}, inside;
    if (!IntersectRect(&inside, &device, &bounds)) return;
    origin.x += inside.left - device.left;
    origin.y += inside.top - device.top;
    int w = std::min<int>(WidthOf(inside), source.Width() - origin.x);
    int h = std::min<int>(HeightOf(inside), source.Height() - origin.y);
    if (w <= 0 || h <= 0 || origin.x < 0 || origin.y < 0) return;
    // GDI may hold back drawing calls in a batch; they must reach the bitmap before its memory is
    // read and written directly.
    GdiFlush();
    PixelBlender blender(opacity);
    for (int i = 0; i < h; ++i)
      blender.Row(source.ScanLine(origin.y + i) + origin.x * 4,
                  pixels.bits + static_cast<size_t>(inside.top + i) * pixels.stride + inside.left * pixels.bytesPerPixel,
                  w, pixels.bytesPerPixel);
    return;
  }

  int w = WidthOf(visible), h = HeightOf(visible);
  TBitmap& capture = CaptureScratch(w, h);
  canvas.SetCopyMode(vcl::cmSrcCopy);
  capture.Canvas().CopyRect({0, 0, w, h}, canvas, visible);
  BlendBitmapArea(capture, {0, 0, w, h}, source, origin, opacity);
  // Copying back through the canvas lets GDI apply the exact clip, complex regions included.
  canvas.CopyRect(visible, capture.Canvas(), {0, 0, w, h});
}

bool EveryPixelOpaque(const vcl::TBitmap& bitmap) {
  if (bitmap.PixelFormat() != vcl::pf32bit || bitmap.Empty()) return false;
  for (int row = 0; row < bitmap.Height(); ++row) {
    const BYTE* pixel = bitmap.ScanLine(row);
    // Alpha is the fourth byte of each pixel, so pixel 2 is tested at byte 11. The first one below
    // 255 ends the search.
    for (int x = 0; x < bitmap.Width(); ++x)
      if (pixel[4 * x + 3] != 0xFF) return false;
  }
  return true;
}

}  // namespace k3307
