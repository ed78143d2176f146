#pragma once
#include <windows.h>

#include <vector>

#include "effects/PngFileApi.h"

namespace pngfile {

// Encodes the record's rows as a PNG file with the Windows Imaging Component. Only the
// encoder needs it: reading pictures, which every start does, never loads it.
bool EncodePng(const k3307::PngImageRecord& record, std::vector<BYTE>& file);

}  // namespace pngfile
