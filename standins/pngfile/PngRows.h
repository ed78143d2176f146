#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "effects/PngFileApi.h"

namespace pngfile {

// Pictures above this many pixels a side are refused before anything is allocated.
inline constexpr std::uint32_t MaxSide = 16384;

bool ValidSize(std::uint32_t width, std::uint32_t height);
std::uint32_t BytesPerPixel(std::uint32_t colorType);

// Gives the record (width, height and colour type set) rows of 8-bit samples in one block
// that FreeRows releases: row addresses first, then the pixels (zeroed when asked; a
// decoder that writes every pixel need not pay for it). The pixel area holds at least
// `storageBytesPerPixel` bytes per pixel, for decoders that write wider pixels first.
// Returns the start of the pixel area, or nullptr (record unchanged).
BYTE* AllocateRows(k3307::PngImageRecord& record, std::uint32_t storageBytesPerPixel, bool zeroed);

// Releases what AllocateRows gave and clears the record.
void FreeRows(k3307::PngImageRecord& record);

}  // namespace pngfile
