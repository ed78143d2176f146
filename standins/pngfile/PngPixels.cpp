/*
 * Turns unfiltered PNG rows into 8-bit colour pixels. The constructor copies the palette and
 * transparent colour out of the file's chunks, so converting needs only the row. Convert copies
 * rows that already have the output's layout and sends the others through ConvertAny, which reads
 * each pixel through Sample.
 */
#include "standins/pngfile/PngPixels.h"

#include <cstring>

namespace pngfile {
namespace {

constexpr std::uint8_t Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6;
constexpr BYTE Opaque = 255;

std::uint32_t SamplesPerPixel(std::uint8_t colorType) {
  switch (colorType) {
    case Rgb: return 3;
    case GreyAlpha: return 2;
    case Rgba: return 4;
    default: return 1;
  }
}

std::uint32_t BigEndian16(const BYTE* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }

}  // namespace

PngPixels::PngPixels(const PngHeader& header, const PngColourChunks& chunks, bool alphaOut)
    : FColorType(header.colorType),
      FDepth(header.bitDepth),
      FBitsPerPixel(SamplesPerPixel(header.colorType) * header.bitDepth),
      FAlphaOut(alphaOut) {
  for (auto& entry : FPalette) entry[3] = Opaque;
  // The division drops an incomplete last entry, and the limit of 256 keeps a long chunk inside
  // the table.
  for (std::size_t i = 0; i < chunks.paletteBytes / 3 && i < 256; ++i)
    std::memcpy(FPalette[i], chunks.palette + 3 * i, 3);
  // A transparency chunk of the wrong size for its colour type is ignored, as decoders do.
  const BYTE* key = chunks.transparency;
  if (FColorType == Palette) {
    for (std::size_t i = 0; i < chunks.transparencyBytes && i < 256; ++i) FPalette[i][3] = key[i];
  } else if (FColorType == Grey && chunks.transparencyBytes == 2) {
    FHasKey = true;
    FKey[0] = BigEndian16(key);
  } else if (FColorType == Rgb && chunks.transparencyBytes == 6) {
    FHasKey = true;
    for (int i = 0; i < 3; ++i) FKey[i] = BigEndian16(key + 2 * i);
  }
}

// `index` counts samples, not pixels: the green of RGB pixel 2 is sample 7.
std::uint32_t PngPixels::Sample(const BYTE* row, std::size_t index) const {
  switch (FDepth) {
    case 8: return row[index];
    case 16: return BigEndian16(row + 2 * index);
    default: {
      std::size_t bit = index * FDepth;
      // Samples are packed from the high bits down. At depth 2, sample 5 starts at bit 10: byte 1,
      // shift 8 - 2 - 2 = 4, mask 3.
      unsigned shift = 8 - FDepth - bit % 8;
      return (row[bit / 8] >> shift) & ((1u << FDepth) - 1);
    }
  }
}

void PngPixels::Convert(const BYTE* row, std::uint32_t count, BYTE* out, std::size_t step) const {
  // The common skin pictures: 8-bit R, G, B(, A) rows that are already the output.
  if (FDepth == 8 && step == OutBytes() &&
      ((FColorType == Rgba && FAlphaOut) || (FColorType == Rgb && !FAlphaOut))) {
    // The step test keeps spread-out pixels of interlaced passes away from this copy, which would
    // write them side by side.
    std::memcpy(out, row, count * step);
    return;
  }
  ConvertAny(row, count, out, step);
}

void PngPixels::ConvertAny(const BYTE* row, std::uint32_t count, BYTE* out, std::size_t step) const {
  // 16-bit samples keep their high byte; shorter ones spread over 0-255 (1 bit: x 255,
  // 2 bits: x 85, 4 bits: x 17).
  auto to8 = [this](std::uint32_t sample) -> BYTE {
    if (FDepth == 16) return static_cast<BYTE>(sample >> 8);
    // At 4 bits, sample 9 gives 9 * 255 / 15 = 153.
    return static_cast<BYTE>(sample * 255 / ((1u << FDepth) - 1));
  };
  std::uint32_t samples = SamplesPerPixel(FColorType);
  for (std::uint32_t x = 0; x < count; ++x, out += step) {
    std::size_t first = static_cast<std::size_t>(x) * samples;
    BYTE alpha = Opaque;
    switch (FColorType) {
      case Grey: {
        std::uint32_t grey = Sample(row, first);
        out[0] = out[1] = out[2] = to8(grey);
        // The key is compared at full depth, before scaling: 16-bit greys 0x1234 and 0x1235 both
        // become 0x12, yet only the one equal to the key turns transparent.
        if (FHasKey && grey == FKey[0]) alpha = 0;
        break;
      }
      case Rgb: {
        std::uint32_t r = Sample(row, first), g = Sample(row, first + 1), b = Sample(row, first + 2);
        out[0] = to8(r), out[1] = to8(g), out[2] = to8(b);
        if (FHasKey && r == FKey[0] && g == FKey[1] && b == FKey[2]) alpha = 0;
        break;
      }
      case Palette: {
        const BYTE* entry = FPalette[Sample(row, first)];
        out[0] = entry[0], out[1] = entry[1], out[2] = entry[2];
        alpha = entry[3];
        break;
      }
      case GreyAlpha:
        out[0] = out[1] = out[2] = to8(Sample(row, first));
        alpha = to8(Sample(row, first + 1));
        break;
      default:
        for (int i = 0; i < 3; ++i) out[i] = to8(Sample(row, first + i));
        alpha = to8(Sample(row, first + 3));
        break;
    }
    // Without alpha a pixel has three bytes; a fourth would land in the next pixel or beyond the
    // row's last one.
    if (FAlphaOut) out[3] = alpha;
  }
}

}  // namespace pngfile
