/*
 * Checks the bitmap helpers for alpha blending, clipping, alpha and luminance maps, and canvas
 * copies against exact byte values. The tests paint small bitmaps with a flat value or with their
 * own coordinates, call a helper, and read pixels back from the scan lines. Coordinate pictures
 * show where a pixel came from, and flat backgrounds of 100 show which pixels were left alone.
 * Rectangles exclude their right and bottom edges throughout.
 */
#include "effects/BitmapHelpers.h"

#include <gtest/gtest.h>

#include <array>

using namespace k3307;
using vcl::TBitmap;

namespace {

// Sets the alpha byte too in a 32-bit bitmap. Any other format is taken as three bytes per pixel.
void FillBytes(TBitmap& bitmap, BYTE value) {
  int size = bitmap.PixelFormat() == vcl::pf32bit ? 4 : 3;
  for (int y = 0; y < bitmap.Height(); ++y) std::fill_n(bitmap.ScanLine(y), bitmap.Width() * size, value);
}

// Every pixel of a 32-bit picture different: B = x, G = y, R = 9, A = 255.
void FillCoordinates(TBitmap& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      BYTE* p = bitmap.ScanLine(y) + x * 4;
      p[0] = static_cast<BYTE>(x), p[1] = static_cast<BYTE>(y), p[2] = 9, p[3] = 255;
    }
}

// Steps three bytes per pixel, so the bitmap must be 24-bit by the time this is called.
std::array<int, 3> Bgr(TBitmap& bitmap, int x, int y) {
  const BYTE* p = bitmap.ScanLine(y) + x * 3;
  return {p[0], p[1], p[2]};
}

// Which destination pixels of a 4 x 4 background of 100s changed.
std::array<std::array<bool, 4>, 4> Touched(TBitmap& bitmap) {
  // Looks at red alone: FillCoordinates gives every source pixel a red of 9, so an opaque blend
  // cannot leave 100 there, whatever the coordinates are.
  std::array<std::array<bool, 4>, 4> touched = {};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) touched[y][x] = Bgr(bitmap, x, y)[2] != 100;
  return touched;
}

}  // namespace

TEST(BitmapHelpers, BlendOfTwoHundredOverOneHundred) {
  struct Case {
    int alpha, opacity, expected;
  } cases[] = {{128, 255, 150}, {255, 255, 200}, {0, 255, 100}, {255, 128, 100}};
  // Opacity weakens the source only, while the background is reduced by the pixel's alpha alone.
  // Hence alpha 255 at opacity 128 gives 200 * 128 / 255 = 100.4, cut to 100, with nothing left of
  // the background. Alpha 128 at full opacity gives 100.4 + 49.8 = 150.2, cut to 150.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " opacity " << c.opacity);
    TBitmap source(1, 1, vcl::pf32bit), dest(1, 1, vcl::pf24bit);
    BYTE* s = source.ScanLine(0);
    s[0] = s[1] = s[2] = 200, s[3] = static_cast<BYTE>(c.alpha);
    FillBytes(dest, 100);
    BlendBitmap(dest, source, static_cast<BYTE>(c.opacity));
    EXPECT_EQ(Bgr(dest, 0, 0), (std::array<int, 3>{c.expected, c.expected, c.expected}));
  }
}

// Column a holds alpha a, so one picture covers all 256 values; row 0 is blended at opacity 255
// and row 1 at 77.
TEST(BitmapHelpers, BlendMatchesTheFormulaForEveryAlpha) {
  TBitmap source(256, 2, vcl::pf32bit), dest(256, 2, vcl::pf24bit);
  for (int a = 0; a < 256; ++a)
    for (int y = 0; y < 2; ++y) {
      BYTE* s = source.ScanLine(y) + a * 4;
      s[0] = 13, s[1] = 200, s[2] = 255, s[3] = static_cast<BYTE>(a);
      BYTE* d = dest.ScanLine(y) + a * 3;
      d[0] = 250, d[1] = 7, d[2] = 0;
    }
  BlendBitmapArea(dest, {0, 0, 256, 1}, source, {0, 0}, 255);
  BlendBitmapArea(dest, {0, 1, 256, 2}, source, {0, 1}, 77);
  for (int y = 0; y < 2; ++y) {
    double k = (y == 0 ? 255 : 77) / 255.0;
    for (int a = 0; a < 256; ++a) {
      double alpha = a / 255.0;
      // The result is truncated, not rounded. With alpha 128 in row 1, green is 200 * 0.302 *
      // 0.502 + 7 * 0.498 = 33.8, which must come out as 33.
      auto mix = [&](int s, int d) { return static_cast<int>(s * (k * alpha) + d * (1.0 - alpha)); };
      EXPECT_EQ(Bgr(dest, a, y), (std::array<int, 3>{mix(13, 250), mix(200, 7), mix(255, 0)})) << a;
    }
  }
}

// Clipping one side must shift the other by the same amount. A left edge of -1 moves to 0 and the
// origin's x goes from 0 to 1; an origin of (-2, -1) moves to (0, 0) and the rectangle's corner to
// (2, 1). An origin past the source leaves an empty width, though the height stays 4.
TEST(BitmapHelpers, BlendIsClippedToBothPictures) {
  struct Case {
    const char* label;
    RECT rect;
    POINT origin;
    int sourceSize;
    RECT clipped;
    POINT clippedOrigin;
  } cases[] = {
      {"beyond right and bottom", {2, 2, 10, 10}, {0, 0}, 4, {2, 2, 4, 4}, {0, 0}},
      {"negative left edge", {-1, 0, 2, 1}, {0, 0}, 4, {0, 0, 2, 1}, {1, 0}},
      {"negative origin", {0, 0, 4, 4}, {-2, -1}, 4, {2, 1, 4, 4}, {0, 0}},
      {"source smaller than the rectangle", {0, 0, 4, 4}, {0, 0}, 2, {0, 0, 2, 2}, {0, 0}},
      {"origin past the source", {0, 0, 4, 4}, {5, 0}, 4, {0, 0, 0, 4}, {5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TBitmap source(c.sourceSize, c.sourceSize, vcl::pf32bit), dest(4, 4, vcl::pf24bit);
    FillCoordinates(source);
    FillBytes(dest, 100);
    BlendArea area = ClipBlendArea(dest, c.rect, source, c.origin);
    EXPECT_EQ(area.rect.left, c.clipped.left);
    EXPECT_EQ(area.rect.top, c.clipped.top);
    EXPECT_EQ(area.rect.right, c.clipped.right);
    EXPECT_EQ(area.rect.bottom, c.clipped.bottom);
    EXPECT_EQ(area.origin.x, c.clippedOrigin.x);
    EXPECT_EQ(area.origin.y, c.clippedOrigin.y);

    BlendBitmapArea(dest, c.rect, source, c.origin, 255);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        bool inside = x >= c.clipped.left && x < c.clipped.right && y >= c.clipped.top && y < c.clipped.bottom;
        EXPECT_EQ(Touched(dest)[y][x], inside) << x << "," << y;
        if (!inside) continue;
        // Maps a target pixel back to its source pixel. For the negative left edge, target (0, 0)
        // comes from source (1, 0), so its bytes are 1, 0, 9. Full alpha and opacity make the
        // blend a plain copy.
        int sx = c.clippedOrigin.x + x - c.clipped.left, sy = c.clippedOrigin.y + y - c.clipped.top;
        EXPECT_EQ(Bgr(dest, x, y), (std::array<int, 3>{sx, sy, 9}));
      }
  }
}

TEST(BitmapHelpers, DestinationIsTwentyFourBitAfterwards) {
  TBitmap source(2, 2, vcl::pf32bit), dest(2, 2, vcl::pf32bit);
  FillCoordinates(source);
  FillBytes(dest, 100);
  // The rectangle lies wholly outside the 2 x 2 target, yet the target must still be converted to
  // 24-bit with its colours kept.
  BlendBitmapArea(dest, {5, 5, 6, 6}, source, {0, 0}, 255);  // nothing to blend
  EXPECT_EQ(dest.PixelFormat(), vcl::pf24bit);
  EXPECT_EQ(Bgr(dest, 1, 1), (std::array<int, 3>{100, 100, 100}));
  BlendBitmap(dest, source, 255);
  EXPECT_EQ(Bgr(dest, 1, 0), (std::array<int, 3>{1, 0, 9}));
}

TEST(BitmapHelpers, SetAlphaFromMapClampsAndBlackensTransparentPixels) {
  TBitmap bitmap(3, 1, vcl::pf32bit);
  FillBytes(bitmap, 77);
  IntMap map(1, 3);
  // Indexes are row, then column. 300 is clamped to 255, 0 also clears the pixel's colour bytes,
  // and 128 is stored as it is. The fill put 77 in the alpha bytes as well, so each expected alpha
  // shows an overwrite.
  map(0, 0) = 300, map(0, 1) = 0, map(0, 2) = 128;
  SetAlphaFromMap(bitmap, {0, 0, 3, 1}, map);
  const BYTE* p = bitmap.ScanLine(0);
  EXPECT_EQ(std::vector<int>(p, p + 12), (std::vector<int>{77, 77, 77, 255, 0, 0, 0, 0, 77, 77, 77, 128}));
}

TEST(BitmapHelpers, LuminanceOfPrimaries) {
  TBitmap bitmap(4, 1, vcl::pf32bit);
  const COLORREF colours[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (int x = 0; x < 4; ++x) bitmap.Canvas().SetPixel(x, 0, colours[x]);
  IntMap map = LuminanceMap(bitmap, {0, 0, 4, 1});
  // These fit the usual weights 0.299, 0.587 and 0.114, rounded: 255 times each is 76.2, 149.7 and
  // 29.1.
  EXPECT_EQ(std::vector<int>(map.Row(0), map.Row(0) + 4), (std::vector<int>{255, 76, 150, 29}));
  // The map is indexed from the rectangle's corner, so its column 0 is column 1 of the bitmap, the
  // red pixel.
  IntMap part = LuminanceMap(bitmap, {1, 0, 3, 1});
  EXPECT_EQ(std::vector<int>(part.Row(0), part.Row(0) + 2), (std::vector<int>{76, 150}));
}

TEST(BitmapHelpers, LuminanceOfAPaletteBitmapConvertsItFirst) {
  for (vcl::TPixelFormat format : {vcl::pf4bit, vcl::pf8bit}) {
    SCOPED_TRACE(format);
    TBitmap bitmap(2, 1, format);
    bitmap.Canvas().Brush().SetColor(RGB(0, 255, 0));
    bitmap.Canvas().FillRect({0, 0, 1, 1});
    bitmap.Canvas().Brush().SetColor(RGB(0, 0, 255));
    bitmap.Canvas().FillRect({1, 0, 2, 1});
    IntMap map = LuminanceMap(bitmap, {0, 0, 2, 1});
    EXPECT_EQ(map(0, 0), 150);
    EXPECT_EQ(map(0, 1), 29);
    // The conversion is done on the caller's bitmap itself, which stays 24-bit afterwards.
    EXPECT_EQ(bitmap.PixelFormat(), vcl::pf24bit);
  }
}

TEST(BitmapHelpers, CaptureAndCopyMoveCanvasAreas) {
  TBitmap picture(6, 4, vcl::pf32bit);
  FillCoordinates(picture);
  TBitmap capture(1, 1, vcl::pf32bit);
  // Blackness would turn the copied pixels to zero, so the coordinates expected below appear only
  // if the capture does not apply the mode left on this canvas. The target canvas gets the same
  // check further down.
  picture.Canvas().SetCopyMode(vcl::cmBlackness);
  CaptureCanvasRect(picture.Canvas(), capture, {2, 1, 5, 3});
  EXPECT_EQ(capture.PixelFormat(), vcl::pf24bit);
  EXPECT_EQ(capture.Width(), 3);
  EXPECT_EQ(capture.Height(), 2);
  // Capture pixel (x, y) is picture pixel (x + 2, y + 1), so its far corner (2, 1) holds 4, 2, 9.
  // The capture bitmap's former size and format are replaced.
  EXPECT_EQ(Bgr(capture, 0, 0), (std::array<int, 3>{2, 1, 9}));
  EXPECT_EQ(Bgr(capture, 2, 1), (std::array<int, 3>{4, 2, 9}));

  TBitmap target(5, 5, vcl::pf24bit);
  FillBytes(target, 100);
  target.Canvas().SetCopyMode(vcl::cmBlackness);
  // Copies two pixels of one row, starting at capture (1, 1), which came from picture (3, 2).
  CopyBitmapToCanvas(target.Canvas(), {1, 1, 3, 2}, capture, {1, 1});
  EXPECT_EQ(Bgr(target, 1, 1), (std::array<int, 3>{3, 2, 9}));
  EXPECT_EQ(Bgr(target, 2, 1), (std::array<int, 3>{4, 2, 9}));
  EXPECT_EQ(Bgr(target, 3, 1), (std::array<int, 3>{100, 100, 100}));
  EXPECT_EQ(Bgr(target, 1, 2), (std::array<int, 3>{100, 100, 100}));
}

TEST(BitmapHelpers, BlendOntoCanvasTouchesOnlyTheRectangle) {
  TBitmap target(4, 4, vcl::pf24bit);
  FillBytes(target, 100);
  TBitmap source(4, 4, vcl::pf32bit);
  FillCoordinates(source);
  source.ScanLine(1)[1 * 4 + 3] = 128;  // pixel (1, 1) half transparent
  BlendBitmapOntoCanvas(target.Canvas(), {1, 1, 3, 3}, source, {0, 0}, 255);
  // Pixel (1, 1) of the target shows source (0, 0), opaque; (2, 2) shows source (1, 1) at 128.
  EXPECT_EQ(Bgr(target, 1, 1), (std::array<int, 3>{0, 0, 9}));
  // Blue and green are 1 * 0.502 + 100 * 0.498 = 50.3 and red is 9 * 0.502 + 49.8 = 54.3, each cut
  // to a whole number.
  EXPECT_EQ(Bgr(target, 2, 2), (std::array<int, 3>{50, 50, 54}));
  // Three of these points lie on the excluded right or bottom edge, where a rectangle one pixel
  // too large would show.
  for (POINT outside : {POINT{0, 0}, POINT{3, 1}, POINT{1, 3}, POINT{3, 3}})
    EXPECT_EQ(Bgr(target, outside.x, outside.y), (std::array<int, 3>{100, 100, 100}));
}
