#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "effects/PngFileApi.h"

namespace pngfile {

struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint8_t bitDepth = 0;
  std::uint8_t colorType = 0;
  std::uint8_t interlace = 0;
};

struct PngFileData {
  std::vector<BYTE> bytes;  // the whole file, signature to IEND
  PngHeader header;
  bool transparency = false;  // a tRNS chunk: the picture needs an alpha channel
};

// Input larger than this is refused; no picture of 16384 pixels a side needs more.
inline constexpr std::size_t MaxFileBytes = 256u << 20;

// Pulls one PNG file through the read callback, up to and including its IEND chunk and
// not a byte further, and checks what the decoder behind it does not: the signature, the
// CRC of every chunk, the header's values (and its size limit) and the order of the
// critical chunks. Memory grows with the bytes that actually arrive, never with a length
// field. Anything that is not a valid PNG gives a debugger line and false.
//
// `file` is filled afresh; its byte buffer keeps its capacity from one call to the next
// (first touches of fresh memory are slow, and pictures come in runs).
bool ReadPngFile(k3307::PngReadProc read, void* context, PngFileData& file);

// Gives up a buffer that grew larger than any skin picture needs.
void TrimBuffer(PngFileData& file);

}  // namespace pngfile
