#pragma once
#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "vcl/Bitmap.h"

namespace k3307::test {

// A small skin for the factory tests: every button slice is one colour that tells its
// state and part apart, so a pixel shows which slice landed where.
inline constexpr int EndSliceWidth = 12;
inline constexpr int MiddleSliceWidth = 3;
inline constexpr int SliceHeight = 40;

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

inline void PrintTo(const Rgba& c, std::ostream* out) {
  *out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// State s (0 normal .. 3 disabled), part k (0 left, 1 middle, 2 right); the middle is
// partly transparent, so a lost alpha byte shows.
Rgba SliceColor(int state, int part);

// A width x height PNG file of one colour.
std::string SolidPng(int width, int height, Rgba color);

// Writes the twelve slices under "<folder>\resource\button\", leaving out slice `skip`.
void WriteButtonSlices(const std::wstring& programFolder, int skip = -1);
std::wstring SliceFile(const std::wstring& programFolder, int index);

// The pixel (x, y) of a 32-bit bitmap.
Rgba PixelAt(const vcl::TBitmap& bitmap, int x, int y);
// A 32-bit bitmap of one colour.
void FillSolid(vcl::TBitmap& bitmap, int width, int height, Rgba color);

}  // namespace k3307::test
