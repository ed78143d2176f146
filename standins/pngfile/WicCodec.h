#pragma once
#include <windows.h>

#include <vector>

#include "effects/PngFileApi.h"
#include "standins/pngfile/PngStream.h"

namespace pngfile {

// Decodes a checked PNG file with the Windows Imaging Component (IWICImagingFactory) into
// the record: rows of 8-bit R, G, B, A when the picture has alpha or a transparency chunk,
// R, G, B otherwise (palette, grey, 16-bit and interlaced pictures converted). Alpha is straight.
// false, with a debugger line and the record untouched, when the decoder refuses it.
bool DecodePng(const PngFileData& file, k3307::PngImageRecord& record);

// Encodes the record's rows as a PNG file.
bool EncodePng(const k3307::PngImageRecord& record, std::vector<BYTE>& file);

}  // namespace pngfile
