/*
 * Checks the in-place conversion of bitmaps between straight and premultiplied alpha, in both
 * directions. The two table tests send single pixels through Converted, which takes the conversion
 * as a function pointer, and compare exact bytes, so a change in rounding fails them. The last
 * test fills a 24-bit bitmap by hand, as that format has no alpha to scale by.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/SkinFiles.h"
#include "ui/PremultipliedAlpha.h"

using namespace k3307;
using test::Rgba;
using vcl::TBitmap;

namespace {

Rgba Converted(Rgba pixel, void (*convert)(TBitmap&)) {
  TBitmap bitmap;
  test::FillSolid(bitmap, 1, 1, pixel);
  convert(bitmap);
  return test::PixelAt(bitmap, 0, 0);
}

TEST(PremultipliedAlpha, ColourBytesScaleByAlphaWithIntegerDivision) {
  struct Case {
    Rgba straight;
    Rgba premultiplied;
  };
  // Division truncates: at alpha 1 even 254 x 1 / 255 becomes 0, so such a colour cannot be
  // recovered afterwards.
  const Case cases[] = {
      {{255, 128, 1, 255}, {255, 128, 1, 255}},
      {{255, 128, 1, 128}, {128, 64, 0, 128}},  // 128 x 128 / 255 = 64.25
      {{200, 100, 50, 0}, {0, 0, 0, 0}},
      {{254, 3, 100, 1}, {0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.straight));
    EXPECT_EQ(Converted(c.straight, PremultiplyAlpha), c.premultiplied);
  }
}

TEST(PremultipliedAlpha, UnpremultiplyDividesByAlphaAndLeavesTransparentPixels) {
  struct Case {
    const char* label;
    Rgba premultiplied;
    Rgba straight;
  };
  // The half row shows the loss of a round trip: 128 premultiplies to 64, which comes back as 127.
  const Case cases[] = {
      {"opaque", {255, 128, 1, 255}, {255, 128, 1, 255}},
      {"half", {128, 64, 0, 128}, {255, 127, 0, 128}},  // 64 x 255 / 128 = 127.5
      {"transparent keeps its bytes", {9, 8, 7, 0}, {9, 8, 7, 0}},
      // Not a premultiplied pixel: full intensity, not 200 x 255 / 100 wrapped to 254.
      {"colour above alpha", {200, 50, 100, 100}, {255, 127, 255, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Converted(c.premultiplied, UnpremultiplyAlpha), c.straight);
  }
}

TEST(PremultipliedAlpha, OnlyThirtyTwoBitBitmapsChange) {
  TBitmap bitmap(1, 1, vcl::pf24bit);
  BYTE* p = bitmap.ScanLine(0);
  p[0] = 10, p[1] = 20, p[2] = 30;
  PremultiplyAlpha(bitmap);
  UnpremultiplyAlpha(bitmap);
  EXPECT_EQ(bitmap.PixelFormat(), vcl::pf24bit);
  const BYTE* after = bitmap.ScanLine(0);
  // Compared as ints so that a failure prints numbers, not characters.
  EXPECT_EQ(std::vector<int>(after, after + 3), (std::vector<int>{10, 20, 30}));
}

}  // namespace
