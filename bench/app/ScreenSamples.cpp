/*
 * Takes the whole screen's device context for the object's lifetime and reads fixed points in one
 * order, so two readings compare with ==.
 */
#include "bench/app/ScreenSamples.h"

namespace k3307::bench {
namespace {

constexpr int Columns = 6;
constexpr int Rows = 4;
constexpr int Width = 1920;
constexpr int Height = 1080;

}  // namespace

ScreenSamples::ScreenSamples() : FScreen(GetDC(nullptr)) {
  // Points sit at cell centres: x runs 160, 480 up to 1760, y 135 up to 945.
  for (int row = 0; row < Rows; ++row)
    for (int column = 0; column < Columns; ++column)
      FPoints.push_back({Width * (2 * column + 1) / (2 * Columns), Height * (2 * row + 1) / (2 * Rows)});
}

ScreenSamples::~ScreenSamples() { ReleaseDC(nullptr, FScreen); }

std::vector<COLORREF> ScreenSamples::Read() const {
  std::vector<COLORREF> colours;
  colours.reserve(FPoints.size());
  for (const POINT& point : FPoints) colours.push_back(GetPixel(FScreen, point.x, point.y));
  return colours;
}

}  // namespace k3307::bench
