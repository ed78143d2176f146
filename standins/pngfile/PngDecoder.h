#pragma once
#include "effects/PngFileApi.h"
#include "standins/pngfile/PngStream.h"

namespace pngfile {

// Decodes a checked PNG file (ReadPngFile's) into the record: rows of 8-bit R, G, B, A when
// the picture has alpha or a transparency chunk, R, G, B otherwise (palette, grey, 16-bit
// and interlaced pictures converted, see PngPixels). Alpha is straight.
// false, with a debugger line and the record untouched, when the image data is damaged.
bool DecodePng(const PngFileData& file, k3307::PngImageRecord& record);

}  // namespace pngfile
