/*
 * Draws a caption with the plain, radiating and outer glow painters into small white bitmaps and
 * judges the result pixel by pixel. Target prepares a bitmap, a painter draws into it, and
 * PictureOf copies the pixels out for comparison. The reference is mostly PlainText, which draws
 * the same caption with the plain painter into the rectangle the glow painter should have left for
 * its text; Marked then yields the pixels that differ from white. Heap-made painters are given
 * back through Release, not delete.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "effects/OuterGlowTextPainter.h"
#include "effects/RadiateTextPainter.h"
#include "effects/TextPainter.h"

using namespace k3307;
using vcl::TBitmap;

namespace {

constexpr int Width = 160;
constexpr int Height = 60;
constexpr UINT Format = DT_LEFT | DT_TOP | DT_SINGLELINE;
constexpr vcl::TColor GlowRed = 0x0000FF;  // pure red, low byte red
// Leaves 10 pixels free on every side of the 160 x 60 bitmap, so that anything drawn outside the
// rectangle shows up.
const RECT Box = {10, 10, 150, 50};
const wchar_t* const Caption = L"Glow WMHg";

// A white picture with black "Liberation Sans" text settings, the way the buttons
// prepare their state bitmaps.
std::unique_ptr<TBitmap> Target(vcl::TPixelFormat format = vcl::pf24bit) {
  auto bitmap = std::make_unique<TBitmap>(Width, Height, format);
  bitmap->Canvas().Brush().SetColor(vcl::clWhite);
  bitmap->Canvas().FillRect({0, 0, Width, Height});
  bitmap->Canvas().Font().SetName(L"Liberation Sans");
  bitmap->Canvas().Font().SetHeight(-20);
  bitmap->Canvas().Font().SetColor(vcl::clBlack);
  return bitmap;
}

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

Rgb At(TBitmap& bitmap, int x, int y) {
  // The format is asked for at each call because Draw may change it: a 32-bit target comes back
  // with 24 bits. Pixels lie in memory as blue, green, red, hence the reversed indexes below.
  int size = bitmap.PixelFormat() == vcl::pf32bit ? 4 : 3;
  const BYTE* p = bitmap.ScanLine(y) + x * size;
  return {p[2], p[1], p[0]};
}

using Picture = std::vector<std::vector<Rgb>>;

Picture PictureOf(TBitmap& bitmap) {
  Picture picture(bitmap.Height(), std::vector<Rgb>(bitmap.Width()));
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) picture[y][x] = At(bitmap, x, y);
  return picture;
}

bool Inside(const RECT& rect, int x, int y) {
  // Right and bottom are exclusive, as in Win32 rectangles: with right = 120, the last column
  // inside is 119.
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The pixels that are not white, as a set of points.
std::vector<POINT> Marked(const Picture& picture) {
  // The loops run over the constants, not the picture's own size, so the picture must be at least
  // Width x Height.
  std::vector<POINT> marked;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      if (!(picture[y][x] == Rgb{255, 255, 255})) marked.push_back({x, y});
  return marked;
}

// The plain text drawn into `rect`: the reference for what the glow painters draw on top.
Picture PlainText(const RECT& rect, const wchar_t* text = Caption) {
  auto bitmap = Target();
  TTextPainter().Draw(*bitmap, text, rect, Format, false);
  return PictureOf(*bitmap);
}

TOuterGlowTextPainter* NewPainter(int radius, int rx, int ry) {
  // The caller owns the painter and must hand it to a PainterPtr or release it.
  auto* painter = new TOuterGlowTextPainter;
  painter->SetRadius(radius);
  painter->SetRadiationX(rx);
  painter->SetRadiationY(ry);
  painter->SetColor(GlowRed);
  return painter;
}

// Lets unique_ptr call Release at the end of a test, also when a failed ASSERT leaves it early.
struct Released {
  void operator()(TTextPainter* painter) const { painter->Release(); }
};
using PainterPtr = std::unique_ptr<TOuterGlowTextPainter, Released>;

}  // namespace

TEST(TextPainters, RadiusZeroDrawsOnlyTheTextInTheRectangleLessTheRadiation) {
  PainterPtr painter(NewPainter(0, 30, 3));
  painter->SetOpacity(255);
  auto bitmap = Target();
  painter->Draw(*bitmap, Caption, Box, Format, false);
  Picture drawn = PictureOf(*bitmap);
  // The radiation is taken off the right and bottom only: 150 - 30 = 120 and 50 - 3 = 47, the
  // rectangle tested below.
  EXPECT_EQ(drawn, PlainText({Box.left, Box.top, Box.right - 30, Box.bottom - 3}));
  // A blank picture would pass the loops below without a single check.
  ASSERT_FALSE(Marked(drawn).empty());
  for (POINT p : Marked(drawn)) EXPECT_TRUE(Inside({10, 10, 120, 47}, p.x, p.y)) << p.x << "," << p.y;
  // The font colour is the text's, and the glow colour is nowhere.
  EXPECT_EQ(bitmap->Canvas().Font().Color(), vcl::clBlack);
  for (POINT p : Marked(drawn)) {
    const Rgb& c = drawn[p.y][p.x];
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << p.x << "," << p.y;
  }
}

TEST(TextPainters, TheTextIsDrawnOnATransparentBackground) {
  // The canvas brush is red: had DrawText painted its background, red would show
  // behind the glyphs and in their smoothed edges.
  PainterPtr glowing(NewPainter(0, 0, 0));
  TTextPainter plain;
  struct Case {
    const char* label;
    TTextPainter* painter;
    bool viaCanvas;
  } cases[] = {{"plain, bitmap", &plain, false},
               {"plain, canvas", &plain, true},
               {"outer glow, bitmap", glowing.get(), false},
               {"outer glow, canvas", glowing.get(), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto bitmap = Target();
    // Set after Target has filled the bitmap white, so red can only come from the drawing itself.
    bitmap->Canvas().Brush().SetColor(RGB(255, 0, 0));
    if (c.viaCanvas) {
      c.painter->Draw(bitmap->Canvas(), "Glow WMHg", Box, Format, false);
    } else {
      c.painter->Draw(*bitmap, Caption, Box, Format, false);
    }
    Picture drawn = PictureOf(*bitmap);
    ASSERT_FALSE(Marked(drawn).empty());
    for (POINT p : Marked(drawn)) {
      const Rgb& colour = drawn[p.y][p.x];
      ASSERT_TRUE(colour.r == colour.g && colour.g == colour.b) << p.x << "," << p.y;
    }
  }
}

TEST(TextPainters, RadiusThreeKeepsTheHaloInsideTheRectangle) {
  PainterPtr painter(NewPainter(3, 0, 0));
  auto bitmap = Target(vcl::pf32bit);
  painter->Draw(*bitmap, Caption, Box, Format, false);
  EXPECT_EQ(bitmap->PixelFormat(), vcl::pf24bit);
  Picture drawn = PictureOf(*bitmap);

  // The text itself sits 3 pixels in from every edge.
  Picture text = PlainText({Box.left + 3, Box.top + 3, Box.right - 3, Box.bottom - 3});
  std::vector<POINT> ink = Marked(text);
  ASSERT_FALSE(ink.empty());
  for (POINT p : ink) EXPECT_TRUE(Inside({13, 13, 147, 47}, p.x, p.y));

  int halo = 0;
  for (POINT p : Marked(drawn)) {
    ASSERT_TRUE(Inside(Box, p.x, p.y)) << p.x << "," << p.y;
    const Rgb& c = drawn[p.y][p.x];
    // Where the plain text has ink, text and glow mix, so the colour checks apply only to pixels
    // that the text leaves white.
    if (!(text[p.y][p.x] == Rgb{255, 255, 255})) continue;
    // Glow only: white faded towards red (255 x wS + 255 x wD may truncate to 254), and
    // within the radius of some ink.
    EXPECT_GE(c.r, 254);
    EXPECT_EQ(c.g, c.b);
    EXPECT_LT(c.g, c.r);
    bool nearInk = false;
    // The distance is measured along each axis and must stay below 3: ink at x = 20 accounts for
    // glow from 18 to 22, but not at 23.
    for (POINT q : ink) nearInk = nearInk || (std::abs(q.x - p.x) < 3 && std::abs(q.y - p.y) < 3);
    EXPECT_TRUE(nearInk) << p.x << "," << p.y;
    ++halo;
  }
  // Without a minimum, a painter that drew no glow at all would pass.
  EXPECT_GT(halo, 50);
}

TEST(TextPainters, ZeroOpacityDrawsTheTextWithoutGlow) {
  PainterPtr painter(NewPainter(3, 0, 0));
  painter->SetOpacity(0);
  auto bitmap = Target();
  painter->Draw(*bitmap, Caption, Box, Format, false);
  // The text stays inset by the radius of 3 even though no glow shows, so opacity does not move
  // the caption.
  EXPECT_EQ(PictureOf(*bitmap), PlainText({13, 13, 147, 47}));
}

TEST(TextPainters, RadiationShiftsTheGlowAgainstTheText) {
  PainterPtr painter(NewPainter(2, 4, 0));
  auto bitmap = Target();
  // A single narrow letter gives one clear left and right edge of ink to measure the glow from.
  painter->Draw(*bitmap, L"I", Box, Format, false);
  Picture drawn = PictureOf(*bitmap);
  // Glow reaches further right of the letter than left of it.
  Picture text = PlainText({12, 12, 144, 48}, L"I");
  std::vector<POINT> ink = Marked(text);
  ASSERT_FALSE(ink.empty());
  // Each edge starts at the opposite extreme, so the first point found replaces it.
  int inkLeft = Width, inkRight = 0, glowLeft = Width, glowRight = 0;
  for (POINT p : ink) inkLeft = std::min<int>(inkLeft, p.x), inkRight = std::max<int>(inkRight, p.x);
  for (POINT p : Marked(drawn)) glowLeft = std::min<int>(glowLeft, p.x), glowRight = std::max<int>(glowRight, p.x);
  EXPECT_GT(glowRight - inkRight, inkLeft - glowLeft);
}

TEST(TextPainters, CanvasAndNarrowMembersDrawTheSame) {
  PainterPtr painter(NewPainter(3, 1, 1));
  // Each draw gets its own bitmap, since a second draw on the same one would lay its glow over the
  // first.
  auto wideBitmap = Target(), narrowBitmap = Target(), wideCanvas = Target(), narrowCanvas = Target();
  painter->Draw(*wideBitmap, Caption, Box, Format, false);
  painter->Draw(*narrowBitmap, "Glow WMHg", Box, Format, false);
  painter->Draw(wideCanvas->Canvas(), Caption, Box, Format, false);
  painter->Draw(narrowCanvas->Canvas(), "Glow WMHg", Box, Format, false);
  Picture expected = PictureOf(*wideBitmap);
  EXPECT_EQ(PictureOf(*narrowBitmap), expected);
  EXPECT_EQ(PictureOf(*wideCanvas), expected);
  EXPECT_EQ(PictureOf(*narrowCanvas), expected);
}

TEST(TextPainters, MeasureAddsTwiceTheRadiusAndTheRadiation) {
  PainterPtr painter(NewPainter(2, 1, 1));
  auto bitmap = Target();
  // Measure works in place: the rectangle goes in as the space on offer and comes back with right
  // and bottom fitted to the text, so each call needs its own copy.
  RECT plain = {0, 0, 300, 100}, glowing = plain;
  TTextPainter().Measure(bitmap->Canvas(), Caption, plain, Format);
  painter->Measure(bitmap->Canvas(), Caption, glowing, Format);
  ASSERT_GT(plain.right, 0);
  EXPECT_EQ(glowing.left, plain.left);
  EXPECT_EQ(glowing.top, plain.top);
  // Twice the radius and the radiation once: 2 x 2 + 1 = 5, in both directions.
  EXPECT_EQ(glowing.right, plain.right + 5);
  EXPECT_EQ(glowing.bottom, plain.bottom + 5);

  RECT narrow = {0, 0, 300, 100};
  painter->Measure(bitmap->Canvas(), "Glow WMHg", narrow, Format);
  EXPECT_EQ(narrow.right, glowing.right);
}

TEST(TextPainters, NothingIsAddedToAnEmptyMeasure) {
  PainterPtr painter(NewPainter(2, 1, 1));
  auto bitmap = Target();
  RECT rect = {0, 0, 300, 100};
  painter->Measure(bitmap->Canvas(), L"", rect, Format);
  // The width stays 0 and does not become the 5 that radius and radiation add to other text.
  EXPECT_EQ(rect.right, 0);
}

TEST(TextPainters, GlowPainterDrawsInTheFontColourOfTheTarget) {
  // The radiating painter alone: only the halo, in the canvas font colour.
  auto* radiate = new TRadiateTextPainter;
  radiate->SetRadius(2);
  auto bitmap = Target();
  bitmap->Canvas().Font().SetColor(RGB(0, 0, 255));
  radiate->Draw(*bitmap, Caption, Box, Format, false);
  // Released by hand before the first ASSERT, which could otherwise leave the test with the
  // painter still held.
  radiate->Release();
  Picture drawn = PictureOf(*bitmap);
  ASSERT_FALSE(Marked(drawn).empty());
  for (POINT p : Marked(drawn)) {
    const Rgb& c = drawn[p.y][p.x];
    // White fading towards blue keeps blue at 255 while red and green fall together; a glow in any
    // other colour breaks one of the two checks.
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.r, c.g);
  }
}

// The painter keeps its last glow for repaints: whatever changed between two draws, the
// second draws what a new painter would.
TEST(TextPainters, AKeptGlowIsDrawnOnlyWhileNothingItWasMadeFromChanged) {
  struct Change {
    const char* name;
    std::function<void(TOuterGlowTextPainter&, TBitmap&, std::wstring&, RECT&)> apply;
  } changes[] = {
      {"nothing", [](auto&, auto&, auto&, auto&) {}},
      {"text", [](auto&, auto&, std::wstring& text, auto&) { text = L"Other WMHg"; }},
      {"glow colour", [](TOuterGlowTextPainter& painter, auto&, auto&, auto&) { painter.SetColor(RGB(0, 128, 0)); }},
      {"font size", [](auto&, TBitmap& target, auto&, auto&) { target.Canvas().Font().SetHeight(-14); }},
      {"font face", [](auto&, TBitmap& target, auto&, auto&) { target.Canvas().Font().SetName(L"Liberation Serif"); }},
      {"rectangle size", [](auto&, auto&, auto&, RECT& box) { box.right -= 30; }},
      {"rectangle place only", [](auto&, auto&, auto&, RECT& box) { OffsetRect(&box, 3, 2); }},
      {"radius", [](TOuterGlowTextPainter& painter, auto&, auto&, auto&) { painter.SetRadius(2); }},
      {"spread", [](TOuterGlowTextPainter& painter, auto&, auto&, auto&) { painter.SetSpread(200); }},
      {"opacity", [](TOuterGlowTextPainter& painter, auto&, auto&, auto&) { painter.SetOpacity(90); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // Both painters are made anew for each change, so the changes do not add up from case to case.
    PainterPtr kept(NewPainter(3, 0, 0));
    auto first = Target();
    // Gives the painter a glow to keep; the draw into `second` is then the one that could wrongly
    // reuse it.
    kept->Draw(*first, Caption, Box, Format, false);

    PainterPtr fresh(NewPainter(3, 0, 0));
    auto second = Target(), expected = Target();
    std::wstring text = Caption;
    RECT box = Box;
    // Both calls work on the same `text` and `box`, so a relative change counts twice: the right
    // edge goes from 150 to 120 to 90. Both draws must therefore come after both calls, or the two
    // painters would get different rectangles.
    change.apply(*kept, *second, text, box);
    change.apply(*fresh, *expected, text, box);
    kept->Draw(*second, text.c_str(), box, Format, false);
    fresh->Draw(*expected, text.c_str(), box, Format, false);
    // Compared inside EXPECT_TRUE, so that a failure does not print rows of pixels.
    EXPECT_TRUE(PictureOf(*second) == PictureOf(*expected));
  }
}

TEST(TextPainters, TheWeightTableSurvivesRepeatedDraws) {
  PainterPtr painter(NewPainter(3, 0, 0));
  for (int i = 0; i < 3; ++i) {
    auto bitmap = Target();
    painter->Draw(*bitmap, Caption, Box, Format, false);
  }
  // Three draws into three new bitmaps share one table; only the new radius below calls for a
  // second.
  EXPECT_EQ(painter->Factory().TablesBuilt(), 1);
  painter->SetRadius(2);
  auto bitmap = Target();
  painter->Draw(*bitmap, Caption, Box, Format, false);
  EXPECT_EQ(painter->Factory().TablesBuilt(), 2);
}

// The control kit's unsigned radius of 2^31 or more reaches the painters negative: it
// draws and measures as radius 0, in every painter.
TEST(TextPainters, ANegativeRadiusCountsAsZero) {
  // The radiation is not zero, so the cases also show that a negative radius leaves it in force:
  // the measure still grows by 2 across and 1 down.
  PainterPtr zero(NewPainter(0, 2, 1));
  auto expectedBitmap = Target();
  zero->Draw(*expectedBitmap, Caption, Box, Format, false);
  RECT expectedMeasure = {0, 0, 300, 100};
  zero->Measure(expectedBitmap->Canvas(), Caption, expectedMeasure, Format);

  // The last value is the smallest int, which has no positive counterpart, so code that negated
  // the radius would overflow on it.
  for (int radius : {-1, -3, static_cast<int>(0x80000000u)}) {
    SCOPED_TRACE(radius);
    PainterPtr negative(NewPainter(radius, 2, 1));
    auto bitmap = Target();
    negative->Draw(*bitmap, Caption, Box, Format, false);
    EXPECT_EQ(PictureOf(*bitmap), PictureOf(*expectedBitmap));
    RECT measured = {0, 0, 300, 100};
    negative->Measure(bitmap->Canvas(), Caption, measured, Format);
    EXPECT_EQ(measured.right, expectedMeasure.right);
    EXPECT_EQ(measured.bottom, expectedMeasure.bottom);
    // The radius counts as 0 only in drawing and measuring; the stored value is not corrected.
    EXPECT_EQ(negative->Radius(), radius) << "the property keeps what was set";
  }
}
