/*
 * Compares pictures pixel by pixel to check how an effect's painter draws captions, and rectangles
 * to check how it measures them. The drawing tests put the same caption in the same box on fresh
 * targets, once through the effect under test and once through a reference, then compare the
 * packed pixels. Because the reference is drawn in the same run, the expectations do not depend on
 * which font the system really supplies.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "controls/GsTextRadiationEffect.h"
#include "effects/TextPainter.h"

using namespace k3307;
using vcl::TBitmap;

namespace {

constexpr int Width = 120;
constexpr int Height = 40;
// DT_NOCLIP is left out, so DrawText clips the overlong caption to the rectangle it is given.
constexpr UINT Format = DT_LEFT | DT_TOP | DT_SINGLELINE;
// The text runs past the right and bottom edges of the box, so the shift cuts glyphs.
const RECT Box = {10, 8, 90, 30};
const wchar_t* const Caption = L"WMWMWMWMWMWM";

// White inside the box, a pattern around it that no text colour matches.
std::unique_ptr<TBitmap> Target() {
  auto bitmap = std::make_unique<TBitmap>(Width, Height, vcl::pf24bit);
  for (int y = 0; y < Height; ++y) {
    BYTE* row = bitmap->ScanLine(y);
    for (int x = 0; x < Width; ++x) {
      bool inside = x >= Box.left && x < Box.right && y >= Box.top && y < Box.bottom;
      // Blue follows x and green follows y, so stray drawing outside the box changes a known
      // value. The largest products, 119 * 2 = 238 and 39 * 5 = 195, still fit in a byte.
      row[3 * x] = inside ? 255 : static_cast<BYTE>(x * 2);
      row[3 * x + 1] = inside ? 255 : static_cast<BYTE>(y * 5);
      row[3 * x + 2] = inside ? 255 : 90;
    }
  }
  return bitmap;
}

using Picture = std::vector<std::vector<int>>;  // one B, G, R triple packed per pixel

// Reads three bytes per pixel over Width by Height, so the bitmap must be 24-bit and of that size,
// as Target makes it.
Picture PictureOf(TBitmap& bitmap) {
  Picture picture(Height, std::vector<int>(Width));
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const BYTE* p = bitmap.ScanLine(y) + 3 * x;
      // Blue goes in the lowest byte; a white pixel packs to 0xFFFFFF, the background value the
      // tests look for.
      picture[y][x] = p[0] | p[1] << 8 | p[2] << 16;
    }
  return picture;
}

// Right and bottom are excluded, as in GDI: x runs from 10 to 89 and y from 8 to 29.
bool Inside(int x, int y) { return x >= Box.left && x < Box.right && y >= Box.top && y < Box.bottom; }

// Sets only the font and the offsets. The glow radius keeps its initial 0, so the offset is what
// can make the drawing differ from plain text.
std::unique_ptr<GsTextRadiationEffect> Effect(int offsetX, int offsetY) {
  auto effect = std::make_unique<GsTextRadiationEffect>();
  effect->Font().SetName(L"Liberation Sans");
  effect->Font().SetHeight(-18);
  effect->Font().SetColor(vcl::clBlack);
  effect->SetOffsetX(offsetX);
  effect->SetOffsetY(offsetY);
  return effect;
}

}  // namespace

TEST(EffectPainter, DrawsInTheEffectsFont) {
  auto effect = Effect(0, 0);
  auto drawn = Target();
  // A large red font on the target's canvas, which the painter must ignore in favour of the
  // effect's own.
  drawn->Canvas().Font().SetHeight(40);
  drawn->Canvas().Font().SetColor(RGB(255, 0, 0));
  effect->Painter().Draw(*drawn, Caption, Box, Format, false);

  auto plain = Target();
  plain->Canvas().Font().Assign(effect->Font());
  TTextPainter().Draw(*plain, Caption, Box, Format, false);
  EXPECT_EQ(PictureOf(*drawn), PictureOf(*plain));
  // Two untouched targets would also be equal, so this makes sure that something was drawn.
  EXPECT_NE(PictureOf(*drawn), PictureOf(*Target()));
}

TEST(EffectPainter, CaptionOffsetMovesTheCaptionAndCutsItAtTheRectangle) {
  auto plainEffect = Effect(0, 0);
  auto plain = Target();
  plainEffect->Painter().Draw(*plain, Caption, Box, Format, false);
  auto shiftedEffect = Effect(1, 1);
  auto shifted = Target();
  shiftedEffect->Painter().Draw(*shifted, Caption, Box, Format, false);

  Picture before = PictureOf(*Target()), a = PictureOf(*plain), b = PictureOf(*shifted);
  // With a shift of (1, 1), pixel (11, 9) must equal the unshifted (10, 8), and so on through the
  // box. The box's first row and column have no source pixel inside it and must stay white.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      if (!Inside(x, y)) {
        ASSERT_EQ(b[y][x], before[y][x]) << "outside pixel " << x << "," << y << " changed";
      } else if (Inside(x - 1, y - 1)) {
        ASSERT_EQ(b[y][x], a[y - 1][x - 1]) << x << "," << y;
      } else {
        ASSERT_EQ(b[y][x], 0xFFFFFF) << "first row or column of the box " << x << "," << y;
      }
    }
  // Glyphs reached the box's right edge before the shift, so the shift cut them there.
  bool inkAtEdge = false;
  for (int y = Box.top; y < Box.bottom; ++y) inkAtEdge = inkAtEdge || a[y][Box.right - 1] != 0xFFFFFF;
  EXPECT_TRUE(inkAtEdge);
}

TEST(EffectPainter, CanvasTargetsTakeTheFontButNotTheOffset) {
  auto effect = Effect(3, 3);
  auto viaCanvas = Target();
  effect->Painter().Draw(viaCanvas->Canvas(), Caption, Box, Format, false);
  auto unshifted = Target();
  Effect(0, 0)->Painter().Draw(*unshifted, Caption, Box, Format, false);
  // The canvas overload had an offset of (3, 3), yet it must match a bitmap drawn with (0, 0).
  EXPECT_EQ(PictureOf(*viaCanvas), PictureOf(*unshifted));
}

TEST(EffectPainter, MeasureUsesTheEffectsFontAndGlowButNotTheOffset) {
  auto effect = Effect(4, 4);
  effect->SetRadius(2);
  effect->SetRadiationX(1);
  effect->SetRadiationY(1);
  // One pixel is enough, since measuring needs the canvas but draws nothing.
  TBitmap bitmap(1, 1);
  RECT measured = {0, 0, 500, 100};
  effect->Painter().Measure(bitmap.Canvas(), Caption, measured, Format);

  TBitmap reference(1, 1);
  reference.Canvas().Font().Assign(effect->Font());
  RECT plain = {0, 0, 500, 100};
  TTextPainter().Measure(reference.Canvas(), Caption, plain, Format);
  // The same font gives the plain size, so the extra 5 comes from the glow; the offset of 4 must
  // not be added.
  EXPECT_EQ(measured.right, plain.right + 5);
  EXPECT_EQ(measured.bottom, plain.bottom + 5);
}
