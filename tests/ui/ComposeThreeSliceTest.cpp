#include <gtest/gtest.h>

#include "tests/ui/SkinFiles.h"
#include "ui/ComposeThreeSlice.h"

using namespace k3307;
using test::Rgba;
using vcl::TBitmap;

namespace {

constexpr Rgba FirstColor = {200, 10, 10, 255};
constexpr Rgba MiddleColor = {10, 200, 10, 128};
constexpr Rgba LastColor = {10, 10, 200, 255};

// Slices 12 long at the ends and 3 in the middle along the axis, 40 across it.
struct Slices {
  explicit Slices(bool horizontal) {
    auto fill = [horizontal](TBitmap& bitmap, int length, Rgba color) {
      test::FillSolid(bitmap, horizontal ? length : 40, horizontal ? 40 : length, color);
    };
    fill(first, 12, FirstColor);
    fill(middle, 3, MiddleColor);
    fill(last, 12, LastColor);
  }
  TBitmap first, middle, last;
};

TEST(ComposeThreeSlice, EndsAtTheirSizeAndTheMiddleStretchedBetween) {
  struct Case {
    const char* label;
    bool horizontal;
    bool sizeIsMiddle;
    int size;
    int length;        // of the result along the axis
    int middleLength;  // of the stretched middle
  };
  const Case cases[] = {
      {"whole width 200", true, false, 200, 200, 176},
      {"middle length 50", true, true, 50, 74, 50},
      {"whole height 100", false, false, 100, 100, 76},
      {"middle height 7", false, true, 7, 31, 7},
      {"whole width of the two ends", true, false, 24, 24, 0},
      // Too short for both ends: the ends stay whole and nothing is drawn between them.
      {"whole width 10", true, false, 10, 24, 0},
      {"whole height 0", false, false, 0, 24, 0},
      {"middle length -5", true, true, -5, 24, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Slices slices(c.horizontal);
    TBitmap result;
    ComposeThreeSlice(c.horizontal, c.sizeIsMiddle, result, slices.first, slices.middle, slices.last, c.size);
    EXPECT_EQ(result.PixelFormat(), vcl::pf32bit);
    ASSERT_EQ(c.horizontal ? result.Width() : result.Height(), c.length);
    ASSERT_EQ(c.horizontal ? result.Height() : result.Width(), 40);
    for (int at = 0; at < c.length; ++at) {
      Rgba expected = at < 12 ? FirstColor : at < 12 + c.middleLength ? MiddleColor : LastColor;
      // Along the axis on both edges across it: every pixel comes from the slice that owns it.
      for (int across : {0, 39}) {
        Rgba seen = c.horizontal ? test::PixelAt(result, at, across) : test::PixelAt(result, across, at);
        ASSERT_EQ(seen, expected) << "at " << at << ", " << across << " across";
      }
    }
  }
}

TEST(ComposeThreeSlice, AMiddleShorterAcrossLeavesTheRestTransparent) {
  Slices slices(true);
  test::FillSolid(slices.middle, 3, 30, MiddleColor);
  TBitmap result;
  ComposeThreeSlice(true, false, result, slices.first, slices.middle, slices.last, 50);
  ASSERT_EQ(result.Height(), 40);
  EXPECT_EQ(test::PixelAt(result, 20, 29), MiddleColor);
  EXPECT_EQ(test::PixelAt(result, 20, 30).a, 0) << "below the middle nothing was drawn";
  EXPECT_EQ(test::PixelAt(result, 11, 39), FirstColor);
}

}  // namespace
