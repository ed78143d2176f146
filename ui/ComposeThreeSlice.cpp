/*
 * Joins three slices into one 32-bit bitmap, side by side or stacked, keeping the end slices at
 * their own size and stretching the middle one.
 */
#include "ui/ComposeThreeSlice.h"

#include <algorithm>

#include "vcl/Canvas.h"

namespace k3307 {

void ComposeThreeSlice(bool horizontal, bool sizeIsMiddle, vcl::TBitmap& result, vcl::TBitmap& first,
                       vcl::TBitmap& middle, vcl::TBitmap& last, int size) {
  int firstLength = horizontal ? first.Width() : first.Height();
  int lastLength = horizontal ? last.Width() : last.Height();
  // With ends of 10 and 12, a size of 100 leaves 78 for the middle, or makes 122 in all if it is
  // the middle's size. A total of 15 would leave -7, so the middle drops out and the result is 22
  // long.
  int middleLength = std::max(sizeIsMiddle ? size : size - firstLength - lastLength, 0);
  int total = firstLength + middleLength + lastLength;
  // The first slice sets the thickness; anything thicker in the others is cut off.
  int across = horizontal ? first.Height() : first.Width();

  vcl::TBitmap work(horizontal ? total : across, horizontal ? across : total, vcl::pf32bit);
  vcl::TCanvas& canvas = work.Canvas();
  // Plain copies keep the slices' alpha bytes, which the button's blend over its page needs.
  canvas.SetCopyMode(vcl::cmSrcCopy);
  canvas.Draw(0, 0, first);
  if (middleLength > 0) {
    RECT stretch = horizontal ? RECT{firstLength, 0, firstLength + middleLength, middle.Height()}
                              : RECT{0, firstLength, middle.Width(), firstLength + middleLength};
    canvas.StretchDraw(stretch, middle);
  }
  int lastAt = firstLength + middleLength;
  canvas.Draw(horizontal ? lastAt : 0, horizontal ? 0 : lastAt, last);
  result.Assign(work);
}

}  // namespace k3307
