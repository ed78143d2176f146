#pragma once
#include <windows.h>

#include "effects/IntMap.h"
#include "vcl/Bitmap.h"
#include "vcl/Canvas.h"

namespace k3307 {

// Pixel work in software, row by row: 32-bit pictures with straight alpha blended over
// 24-bit backgrounds, pieces of bitmaps copied onto canvases, and the two conversions
// between pixels and integer maps that the glow needs. Areas are clipped, never refused.

// Luminance trunc(0.299 R + 0.587 G + 0.114 B + 0.5) of every pixel of `rect`, as a new
// map of rect height x rect width. A bitmap that is neither 24 nor 32 bits per pixel is
// converted to 24 bits first and stays so; pixels outside the bitmap count as 0.
IntMap LuminanceMap(vcl::TBitmap& bitmap, const RECT& rect);

// The map as the alpha of a 32-bit bitmap's pixels in `rect` (values above 255 give 255);
// a 0 makes the pixel black as well. Other formats are left alone.
void SetAlphaFromMap(vcl::TBitmap& bitmap, const RECT& rect, const IntMap& map);

// The bitmap becomes a 24-bit copy of the canvas area `rect`.
void CaptureCanvasRect(vcl::TCanvas& canvas, vcl::TBitmap& bitmap, const RECT& rect);

// The bitmap area of rect's size at `origin`, copied onto the canvas area `rect`.
void CopyBitmapToCanvas(vcl::TCanvas& canvas, const RECT& rect, vcl::TBitmap& bitmap, POINT origin);

struct BlendArea {
  RECT rect;
  POINT origin;
};

// `rect` and `origin` cut so that every pixel of the rectangle lies in the destination and
// its source pixel in the source.
BlendArea ClipBlendArea(const vcl::TBitmap& destination, const RECT& rect, const vcl::TBitmap& source,
                        POINT origin);

// The opacity at which a source blends by its alpha alone.
constexpr BYTE FullOpacity = 255;

// Blends the 32-bit source (from `origin`) over `rect` of the destination, which becomes 24
// bits per pixel: d = trunc(s x k x a + d x (1 - a)) per colour byte, with a = A / 255 and
// k = opacity / 255. A source of another format blends nothing.
void BlendBitmapArea(vcl::TBitmap& destination, const RECT& rect, const vcl::TBitmap& source, POINT origin,
                     BYTE opacity);

// The whole source over the whole destination, from (0, 0).
void BlendBitmap(vcl::TBitmap& destination, const vcl::TBitmap& source, BYTE opacity);

// Blends onto what the canvas shows in `rect`, through a 24-bit capture of it.
void BlendBitmapOntoCanvas(vcl::TCanvas& canvas, const RECT& rect, const vcl::TBitmap& source, POINT origin,
                           BYTE opacity);

// True when the 32-bit picture has no pixel below full alpha (false for other formats and
// for an empty picture).
bool EveryPixelOpaque(const vcl::TBitmap& bitmap);

}  // namespace k3307
