#pragma once
#include "vcl/Bitmap.h"

namespace k3307 {

// Joins three slices into one 32-bit bitmap along one axis: `first` and `last` at their
// own size at the two ends, `middle` stretched between them. `size` is the middle's
// length when `sizeIsMiddle`, else the whole length. The other axis takes `first`'s size.
//
// A whole length shorter than the two ends together leaves no room for the middle: the
// result is then the two ends side by side, longer than asked, and the middle is not
// drawn (a negative stretch would draw it mirrored over the first slice).
void ComposeThreeSlice(bool horizontal, bool sizeIsMiddle, vcl::TBitmap& result, vcl::TBitmap& first,
                       vcl::TBitmap& middle, vcl::TBitmap& last, int size);

}  // namespace k3307
