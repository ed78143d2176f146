#pragma once
#include <windows.h>

#include <cstdint>

namespace k3307 {

// The call contract of the PNG library "pngfile.dll", as the loader uses it.
//
// The image record that ReadPngEx fills and FreePngData releases: six 32-bit words in the
// 32-bit build. Word 5 holds an address and is pointer-sized, so the 64-bit build is right
// too. The rows belong to the library between those two calls.
struct PngImageRecord {
  std::uint32_t width;      // pixels
  std::uint32_t height;     // pixels
  std::uint32_t bitDepth;   // bits per sample of the rows handed back
  std::uint32_t colorType;  // PngColorRgba: R, G, B, A bytes per pixel; anything else R, G, B
  std::uint32_t rowBytes;   // bytes per row
  BYTE** rows;              // `height` row addresses, row 0 the top row
};

#ifndef _WIN64
static_assert(sizeof(PngImageRecord) == 24, "the library's record is six 32-bit words");
#endif

inline constexpr std::uint32_t PngColorRgb = 2;
inline constexpr std::uint32_t PngColorRgba = 6;

// Pulls up to `count` bytes of the PNG file into `buffer`; returns how many it gave, 0 at
// the end.
using PngReadProc = UINT(WINAPI*)(void* context, void* buffer, UINT count);
// Takes `count` bytes of the encoded file; returns how many it took.
using PngWriteProc = UINT(WINAPI*)(void* context, const void* buffer, UINT count);

// Non-zero on success.
using ReadPngExProc = int(WINAPI*)(PngImageRecord* record, PngReadProc readProc, void* context);
using WritePngExProc = int(WINAPI*)(const PngImageRecord* record, PngWriteProc writeProc, void* context);
using FreePngDataProc = int(WINAPI*)(PngImageRecord* record);
// Gives a record with width, height and colour type set rows of its own (zeroed).
using AllocatePngDataProc = int(WINAPI*)(PngImageRecord* record);

}  // namespace k3307
