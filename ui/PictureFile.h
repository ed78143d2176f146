#pragma once
#include <string>

#include "vcl/Bitmap.h"

namespace k3307 {

// LoadPngFile for the pictures a page cannot do without: a file that cannot be opened
// raises vcl::EFOpenError, and so does one that the PNG library does not decode (or no
// PNG library at all), naming the file, rather than leaving an empty picture that would
// draw as nothing. The bitmap is 32 bits per pixel afterwards in every case.
void LoadPicture(const std::wstring& path, vcl::TBitmap& bitmap);

}  // namespace k3307
