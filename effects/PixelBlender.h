#pragma once
#include <windows.h>

namespace k3307 {

// Rows of 32-bit source pixels with straight alpha blended over 24- or 32-bit destination
// pixels: d = trunc(s x k x a + d x (1 - a)) per colour byte, in double precision, with
// a = A / 255 and k = opacity / 255. The fourth byte of a 32-bit destination is kept.
//
// Row works four pixels at a time with SSE2 in exact integers: with n = s x opacity x A +
// d x 255 x (255 - A), the formula's value is n / 65025, so its result is n / 65025 rounded
// down wherever that division leaves a remainder (the rounding of doubles is far smaller
// than the 1 / 65025 it would have to cross). Where it leaves none the doubles may land
// just below the integer, so those few pixels are computed by the formula itself.
// ReferenceRow is the formula pixel by pixel, which Row is tested against.
class PixelBlender {
 public:
  explicit PixelBlender(BYTE opacity);

  // One row of `width` source pixels over destination pixels `destBytes` (3 or 4) apart.
  void Row(const BYTE* source, BYTE* dest, int width, int destBytes) const;
  void ReferenceRow(const BYTE* source, BYTE* dest, int width, int destBytes) const;

 private:
  // The formula for one colour byte.
  BYTE Mix(BYTE s, BYTE d, BYTE alpha) const {
    return static_cast<BYTE>(static_cast<int>(s * FSourceWeight[alpha] + d * FDestWeight[alpha]));
  }
  template <int DestBytes, bool Opaque>
  void FastRow(const BYTE* source, BYTE* dest, int width) const;
  template <int DestBytes, bool Opaque>
  void FastGroups(const BYTE* source, BYTE* dest, int groups) const;

  BYTE FOpacity;
  double FSourceWeight[256];
  double FDestWeight[256];
};

}  // namespace k3307
