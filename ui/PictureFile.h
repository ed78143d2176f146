#pragma once
#include <string>

#include "vcl/Bitmap.h"

namespace k3307 {

// LoadPngFile for the pictures a page cannot do without: a file that cannot be opened
// raises vcl::EFOpenError, and so does one that the PNG library does not decode (or no
// PNG library at all), naming the file, rather than leaving an empty picture that would
// draw as nothing. The bitmap is 32 bits per pixel afterwards in every case.
//
// The bitmap takes the picture's size from its header at once and is decoded at the first
// use of its pixels: the wizard makes every page at its start and shows one. So a file
// that is not a PNG raises here, and one whose header is sound but whose image data is not
// raises at that first use (for a page picture: its first paint).
void LoadPicture(const std::wstring& path, vcl::TBitmap& bitmap);

}  // namespace k3307
