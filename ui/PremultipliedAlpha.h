#pragma once
#include "vcl/Bitmap.h"

namespace k3307 {

// The platform's alpha blend wants colour bytes already multiplied by alpha; our pictures
// keep straight alpha. These two convert a 32-bit bitmap in place, row by row; bitmaps of
// other formats are left alone.

// Every colour byte becomes channel x alpha / 255.
void PremultiplyAlpha(vcl::TBitmap& bitmap);

// Every colour byte of a pixel with alpha above 0 becomes channel x 255 / alpha, at most
// 255 (a colour byte above its alpha is no premultiplied pixel; it is taken as full
// intensity rather than wrapped round). Pixels with alpha 0 stay as they are.
void UnpremultiplyAlpha(vcl::TBitmap& bitmap);

}  // namespace k3307
