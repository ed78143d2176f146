#include "effects/BitmapHelpers.h"

#include <algorithm>
#include <cmath>

namespace k3307 {

using vcl::TBitmap;
using vcl::TCanvas;

namespace {

int WidthOf(const RECT& rect) { return rect.right - rect.left; }
int HeightOf(const RECT& rect) { return rect.bottom - rect.top; }

int BytesPerPixel(const TBitmap& bitmap) { return bitmap.PixelFormat() == vcl::pf32bit ? 4 : 3; }

}  // namespace

IntMap LuminanceMap(TBitmap& bitmap, const RECT& rect) {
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
      double sum = p[2] * 0.299 + p[1] * 0.587 + p[0] * 0.114 + 0.5;
      out[j] = static_cast<std::int32_t>(std::trunc(sum));
    }
  }
  return map;
}

void SetAlphaFromMap(TBitmap& bitmap, const RECT& rect, const IntMap& map) {
  if (bitmap.PixelFormat() != vcl::pf32bit) return;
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
  RECT source = {origin.x, origin.y, origin.x + WidthOf(rect), origin.y + HeightOf(rect)};
  canvas.CopyRect(rect, bitmap.Canvas(), source);
}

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
  if (destination.PixelFormat() != vcl::pf24bit) destination.SetPixelFormat(vcl::pf24bit);
  if (source.PixelFormat() != vcl::pf32bit) return;
  const RECT& r = area.rect;
  int w = WidthOf(r), h = HeightOf(r);
  if (w <= 0 || h <= 0) return;

  // The two weights per alpha value, computed once with the same expressions as per pixel.
  double k = opacity / 255.0;
  double sourceWeight[256], destWeight[256];
  for (int alpha = 0; alpha < 256; ++alpha) {
    double a = alpha / 255.0;
    sourceWeight[alpha] = k * a;
    destWeight[alpha] = 1.0 - a;
  }
  // No shortcuts for alpha 0 or 255: the formula gives exactly the destination or the
  // source there anyway, and a branch per pixel costs more than it saves on mixed alpha.
  for (int i = 0; i < h; ++i) {
    const BYTE* s = source.ScanLine(area.origin.y + i) + area.origin.x * 4;
    BYTE* d = destination.ScanLine(r.top + i) + r.left * 3;
    for (int j = 0; j < w; ++j, s += 4, d += 3) {
      double ws = sourceWeight[s[3]], wd = destWeight[s[3]];
      d[0] = static_cast<BYTE>(static_cast<int>(s[0] * ws + d[0] * wd));
      d[1] = static_cast<BYTE>(static_cast<int>(s[1] * ws + d[1] * wd));
      d[2] = static_cast<BYTE>(static_cast<int>(s[2] * ws + d[2] * wd));
    }
  }
}

void BlendBitmap(TBitmap& destination, const TBitmap& source, BYTE opacity) {
  BlendBitmapArea(destination, {0, 0, destination.Width(), destination.Height()}, source, {0, 0}, opacity);
}

void BlendBitmapOntoCanvas(TCanvas& canvas, const RECT& rect, const TBitmap& source, POINT origin,
                           BYTE opacity) {
  TBitmap capture;
  CaptureCanvasRect(canvas, capture, rect);
  BlendBitmapArea(capture, {0, 0, WidthOf(rect), HeightOf(rect)}, source, origin, opacity);
  CopyBitmapToCanvas(canvas, rect, capture, {0, 0});
}

}  // namespace k3307
