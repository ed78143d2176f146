#pragma once
#include <string>

#include "vcl/Bitmap.h"

namespace k3307 {

// When a picture's pixels are decoded.
enum class PictureDecode {
  // At once: for small pictures (button slices, icons, radio pictures), which cost
  // nothing measurable and are used at once anyway.
  Now,
  // At the first use of its pixels: for page pictures, since the wizard makes every page
  // at its start and shows one, or none for a hidden start.
  AtFirstUse,
};

// LoadPngFile for the pictures a page cannot do without: a file that cannot be opened
// raises vcl::EFOpenError, and so does one that is not a sound PNG file (a file cut short,
// a flipped bit: every chunk's structure and CRC are checked here) or that the PNG library
// does not decode (or no PNG library at all), naming the file, rather than leaving an
// empty picture that would draw as nothing. A refused file's reason goes to the debugger
// output. The bitmap is 32 bits per pixel afterwards in every case.
//
// A bitmap still waiting for the decode of an earlier picture takes the new one without
// decoding the old.
//
// So a broken picture is refused where it is loaded, as a missing one is: for a page
// picture, at the wizard's start, not days later when a hidden wizard is first opened.
// Deferred, only image data that is sound as chunks but does not decode (a file written
// wrong, not one damaged) is found at that first use (for a page picture: its first
// paint, which shows the error once).
void LoadPicture(const std::wstring& path, vcl::TBitmap& bitmap, PictureDecode decode);

}  // namespace k3307
