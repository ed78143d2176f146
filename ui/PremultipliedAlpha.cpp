/*
 * Converts pixels between straight and premultiplied alpha through one shared walk over the rows;
 * both divisions round down, so a round trip can lose a little.
 */
#include "ui/PremultipliedAlpha.h"

#include <algorithm>

namespace k3307 {
namespace {

template <typename Convert>
void ForEachPixel(vcl::TBitmap& bitmap, Convert convert) {
  if (bitmap.PixelFormat() != vcl::pf32bit) return;
  for (int y = 0; y < bitmap.Height(); ++y) {
    BYTE* p = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x, p += 4) convert(p);
  }
}

}  // namespace

void PremultiplyAlpha(vcl::TBitmap& bitmap) {
  ForEachPixel(bitmap, [](BYTE* p) {
    unsigned alpha = p[3];
    // At alpha 128 a channel of 200 becomes 100; the way back gives 199.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(p[c] * alpha / 255);
  });
}

void UnpremultiplyAlpha(vcl::TBitmap& bitmap) {
  ForEachPixel(bitmap, [](BYTE* p) {
    unsigned alpha = p[3];
    if (alpha == 0) return;
    for (int c = 0; c < 3; ++c) p[c] = static_cast<BYTE>(std::min(p[c] * 255u / alpha, 255u));
  });
}

}  // namespace k3307
