#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "standins/pngfile/PngStream.h"

namespace pngfile {

// The colours of a palette picture, and the transparency chunk of any picture, as the file
// gives them (null and 0 when the file has none).
struct PngColourChunks {
  const BYTE* palette = nullptr;  // R, G, B entries
  std::size_t paletteBytes = 0;
  const BYTE* transparency = nullptr;
  std::size_t transparencyBytes = 0;
};

// How the unfiltered rows of one picture turn into 8-bit R, G, B (and A) pixels: samples
// below 8 bits unpacked and scaled, 16-bit samples cut to their high byte, grey spread over
// R, G and B, palette indices looked up, and the transparency chunk's colour (or the
// palette's alphas) turned into alpha. Gamma is not applied.
class PngPixels {
 public:
  PngPixels(const PngHeader& header, const PngColourChunks& chunks, bool alphaOut);

  // Bytes of one row of `width` pixels in the image data, filter byte not counted.
  std::size_t RowBytes(std::uint32_t width) const { return (static_cast<std::size_t>(width) * FBitsPerPixel + 7) / 8; }
  // The distance the row filters look back: bytes per whole pixel, at least 1.
  std::size_t FilterDistance() const { return FBitsPerPixel < 8 ? 1 : FBitsPerPixel / 8; }
  // Bytes per pixel written: 4 with alpha, 3 without.
  std::size_t OutBytes() const { return FAlphaOut ? 4 : 3; }

  // Writes the `count` pixels of an unfiltered row, one every `step` bytes from `out`.
  void Convert(const BYTE* row, std::uint32_t count, BYTE* out, std::size_t step) const;

 private:
  // One pixel's samples at their own depth (up to 16 bits), in file order.
  std::uint32_t Sample(const BYTE* row, std::size_t index) const;
  void ConvertAny(const BYTE* row, std::uint32_t count, BYTE* out, std::size_t step) const;

  std::uint8_t FColorType;
  std::uint8_t FDepth;
  std::uint32_t FBitsPerPixel;
  bool FAlphaOut;
  // Palette as R, G, B, A; 256 entries, those beyond the file's black and opaque.
  BYTE FPalette[256][4] = {};
  // The transparent grey or R, G, B samples (colour types 0 and 2), at the samples' depth.
  bool FHasKey = false;
  std::uint32_t FKey[3] = {};
};

}  // namespace pngfile
