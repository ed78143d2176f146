/*
 * Checks the buttons and labels made by SLinkUIHelper, by reading back their pixels, texts, fonts
 * and margins. SetUp writes the skin first and then creates the helper over the same temporary
 * folder. Most button tests go through Make, which fixes position and icon offset, and compare
 * single pixels with SliceColor to see which slice or icon pixel landed there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "controls/GsButton.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/SkinFiles.h"
#include "ui/SLinkUIHelper.h"
#include "vcl/Form.h"

using namespace k3307;
using test::Rgba;
using test::SliceColor;

namespace {

constexpr Rgba IconColor = {0, 0, 255, 255};
constexpr Rgba HalfRed = {255, 0, 0, 128};

// A page with a helper over the test skin, and an icon of 4 x 4: three columns of opaque
// blue and one of half-transparent red.
class SliceButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    test::WriteButtonSlices(FDir.Path());
    // The helper gets the folder with a trailing backslash, whereas WriteButtonSlices adds its own
    // separator.
    FHelper = std::make_unique<SLinkUIHelper>(FDir.Path() + L"\\");
    std::vector<std::uint8_t> icon;
    for (int y = 0; y < 4; ++y)
      for (Rgba c : {IconColor, IconColor, IconColor, HalfRed}) icon.insert(icon.end(), {c.r, c.g, c.b, c.a});
    test::WriteFileBytes(IconPath(), test::png::Rgba(4, 4, icon));
  }

  std::wstring IconPath() const { return FDir.File(L"icon.png"); }

  GsButton* Make(int width, const std::wstring& iconPath = L"", const OptionalText& hint = std::nullopt) {
    GsButton* button = nullptr;
    // The button stands at (30, 40) on the page and the icon's corner at (16, 8) inside the
    // button; the expected positions in the tests count from these. FPage owns the button, so no
    // test deletes it.
    FHelper->CreateSliceButton(&FPage, &FBackground, button, 30, 40, L"Next", hint, width, iconPath, 16, 8);
    return button;
  }

  // Which slice each column of a state bitmap shows, along its top row.
  static void ExpectSlices(vcl::TBitmap& bitmap, int state, int firstRight, int middleLength) {
    // With firstRight 12 and middleLength 176, columns 0 to 11 must show the left end, 12 to 187
    // the middle and 188 onwards the right end. With middleLength 0 no column can be middle, and
    // the right end starts at column 12. The assertion leaves the loop at the first wrong column,
    // so one shifted edge doesn't produce a message for each column after it.
    for (int x = 0; x < bitmap.Width(); ++x) {
      int part = x < firstRight ? 0 : x < firstRight + middleLength ? 1 : 2;
      ASSERT_EQ(test::PixelAt(bitmap, x, 0), SliceColor(state, part)) << "column " << x;
    }
  }

  // Colours may be one step off, but alpha must match exactly, because premultiplying and dividing
  // back change only the colour bytes.
  static void ExpectNear(Rgba seen, Rgba expected, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(seen.r, expected.r, 1);
    EXPECT_NEAR(seen.g, expected.g, 1);
    EXPECT_NEAR(seen.b, expected.b, 1);
    EXPECT_EQ(seen.a, expected.a);
  }

  // Declared first and so destroyed last, after the helper that was given its path.
  test::TempDir FDir;
  std::unique_ptr<SLinkUIHelper> FHelper;
  vcl::TForm FPage{nullptr};
  vcl::TBitmap FBackground{800, 600, vcl::pf24bit};
};

TEST_F(SliceButtonTest, A200WideButtonStretchesTheMiddleTo176Pixels) {
  GsButton* button = Make(200);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Owner(), &FPage);
  EXPECT_EQ(button->Parent(), &FPage);
  EXPECT_EQ(button->Left(), 30);
  EXPECT_EQ(button->Top(), 40);
  EXPECT_EQ(button->Width(), 200);
  EXPECT_EQ(button->Height(), test::SliceHeight);
  EXPECT_TRUE(button->Visible());
  for (int state = 0; state < SliceStates; ++state) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    vcl::TBitmap& bitmap = button->Appearance().Bitmap(state);
    ASSERT_EQ(bitmap.Width(), 200);
    ASSERT_EQ(bitmap.Height(), test::SliceHeight);
    // 200 less two ends of 12 leaves 176 columns, filled from a middle slice that is only 3 wide.
    ExpectSlices(bitmap, state, 12, 176);
  }
  EXPECT_TRUE(button->Appearance().Focused().Empty());
  EXPECT_TRUE(button->Appearance().Active().Empty());
}

TEST_F(SliceButtonTest, TooNarrowAWidthGivesTheTwoEndsAndNoMiddle) {
  // The two ends need 12 + 12 = 24 columns, so the requested 10 gives way to 24.
  GsButton* button = Make(10);
  EXPECT_EQ(button->Width(), 2 * test::EndSliceWidth);
  for (int state = 0; state < SliceStates; ++state) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    vcl::TBitmap& bitmap = button->Appearance().Bitmap(state);
    ASSERT_EQ(bitmap.Width(), 24);
    ExpectSlices(bitmap, state, 12, 0);
  }
}

TEST_F(SliceButtonTest, AnIconGoesOntoEveryStateAndMovesTheCaption) {
  GsButton* button = Make(200, IconPath());
  for (int state = 0; state < SliceStates; ++state) {
    SCOPED_TRACE(testing::Message() << "state " << state);
    vcl::TBitmap& bitmap = button->Appearance().Bitmap(state);
    // The 4 x 4 icon covers columns 16 to 19 and rows 8 to 11. These two points are its first
    // pixel and the last row of its third blue column; column 19 is the half-transparent one,
    // checked further down.
    EXPECT_EQ(test::PixelAt(bitmap, 16, 8), IconColor);
    EXPECT_EQ(test::PixelAt(bitmap, 18, 11), IconColor);
    // Column 11 is the last one of the opaque left end, so its colour can be compared exactly.
    EXPECT_EQ(test::PixelAt(bitmap, 11, 8), SliceColor(state, 0)) << "left of the icon";
    // The partly transparent middle went through premultiplying and back: integer
    // division both ways may cost it one step.
    ExpectNear(test::PixelAt(bitmap, 16, 12), SliceColor(state, 1), "below the icon");
    ExpectNear(test::PixelAt(bitmap, 16, 7), SliceColor(state, 1), "above the icon");
  }
  // Half-transparent red over the partly transparent middle, normal state: the ordinary
  // "over" of two straight-alpha pixels.
  Rgba middle = SliceColor(0, 1);
  // With alphas 128 and 200, a is about 0.502, b about 0.784 and out about 0.893, so the expected
  // alpha is near 228. Red comes to about 161 and green to about 52; HalfRed has no green, which
  // is why its term is absent from the green line.
  double a = HalfRed.a / 255.0, b = middle.a / 255.0, out = a + b * (1 - a);
  Rgba blended = test::PixelAt(button->Appearance().Raised(), 19, 8);
  EXPECT_NEAR(blended.a, out * 255, 2);
  EXPECT_NEAR(blended.r, (HalfRed.r * a + middle.r * b * (1 - a)) / out, 2);
  EXPECT_NEAR(blended.g, (middle.g * b * (1 - a)) / out, 2);

  GsTextMargins& margins = button->TextMargins();
  // The expected left margin equals the icon's x offset of 16; the icon's own four columns are not
  // added.
  EXPECT_EQ(margins.Left(), 16);
  EXPECT_EQ(margins.Top(), 0);
  EXPECT_EQ(margins.Right(), 0);
  EXPECT_EQ(margins.Bottom(), 0);
}

// Also when only the icon's image data is broken, behind a sound header: the icon is
// decoded when the button is made, inside the factory's care.
TEST_F(SliceButtonTest, WithoutAnUsableIconTheButtonKeepsItsSlicesAndMargins) {
  std::string icon = test::ReadFileBytes(IconPath());
  // A complete PNG signature followed by plain letters, so the start looks right but no valid
  // chunk follows.
  test::WriteFileBytes(FDir.File(L"broken.png"), "\x89PNG\r\n\x1a\nbroken");
  test::WriteFileBytes(FDir.File(L"cut.png"), icon.substr(0, icon.size() / 2));
  test::WriteFileBytes(FDir.File(L"undecodable.png"), test::png::UndecodableData(4, 4));
  struct Case {
    const char* label;
    std::wstring path;
    const char* file;  // named in the debugger line expected, or nullptr for no line
  };
  const Case cases[] = {
      {"no path", L"", nullptr},
      {"missing file", FDir.File(L"nothing.png"), nullptr},
      {"a folder", FDir.Path(), nullptr},
      {"not a picture", FDir.File(L"broken.png"), "broken.png"},
      {"cut short", FDir.File(L"cut.png"), "cut.png"},
      {"image data that does not decode", FDir.File(L"undecodable.png"), "undecodable.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Made anew for each case, so that a line from one case can't count for the next.
    test::DebugCapture debug;
    GsButton* button = nullptr;
    ASSERT_NO_THROW(button = Make(200, c.path));
    // This is where the icon's first pixel would be. Nothing was blended here, so the middle slice
    // must show its exact colour.
    EXPECT_EQ(test::PixelAt(button->Appearance().Raised(), 16, 8), SliceColor(0, 1));
    EXPECT_EQ(button->TextMargins().Left(), 0);
    if (c.file) {
      std::wstring folder = FDir.Path();
      // The path is narrowed one wide character at a time, which keeps its text as long as the
      // temporary folder's path is ASCII.
      std::string line = "[K3307] Button icon not used: Cannot open file \"" + std::string(folder.begin(), folder.end()) +
                         "\\" + c.file + "\"";
      EXPECT_NE(debug.Text().find(line), std::string::npos) << debug.Text();
    } else {
      // An empty path, a missing file and a folder are passed over silently; only a file that is
      // there but can't be used is reported.
      EXPECT_EQ(debug.Text(), "");
    }
  }
}

TEST_F(SliceButtonTest, TheHouseStyleOfFontsAndCaptionEffects) {
  GsButton* button = Make(200, L"", L"Go on");
  EXPECT_EQ(button->Caption(), L"Next");
  EXPECT_EQ(button->Hint(), L"Go on");
  EXPECT_TRUE(button->ShowHint());
  EXPECT_EQ(button->InputBkgnd(), &FBackground);
  EXPECT_EQ(button->Font().Name(), L"DFSC Sans Core104");
  EXPECT_EQ(button->Font().Height(), 20);
  EXPECT_EQ(button->Font().Color(), 0x0D0D0D);

  struct Case {
    int state;
    int opacity;
    int offset;
  };
  // Only the sunken caption moves, one pixel right and down, and only the hovered one has an
  // opacity below 255.
  const Case cases[] = {
      {gsRaised, 255, 0}, {gsSunken, 255, 1},  {gsHovered, 160, 0},
      {gsDisabled, 255, 0}, {gsFocused, 255, 0}, {gsActive, 255, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    GsTextRadiationEffect& effect = button->TextEffect().Effect(c.state);
    // Every effect made after the font was set, so every one carries it.
    EXPECT_EQ(effect.Font().Name(), L"DFSC Sans Core104");
    EXPECT_EQ(effect.Font().Height(), 20);
    EXPECT_EQ(effect.Font().Color(), 0x0D0D0D);
    EXPECT_EQ(effect.Opacity(), c.opacity);
    EXPECT_EQ(effect.Radius(), 0u);
    EXPECT_EQ(effect.Spread(), 0);
    EXPECT_EQ(effect.Color(), 0x00BFFFFF);
    EXPECT_EQ(effect.OffsetX(), c.offset);
    EXPECT_EQ(effect.OffsetY(), c.offset);
  }
}

TEST_F(SliceButtonTest, NoTextsGivenLeavesCaptionAndHintAlone) {
  GsButton* button = nullptr;
  // std::nullopt means that no text was given, so ShowHint stays off here, while the hint in the
  // test above turns it on.
  FHelper->CreateSliceButton(&FPage, nullptr, button, 0, 0, std::nullopt, std::nullopt, 100, L"", 0, 0);
  EXPECT_EQ(button->Caption(), L"");
  EXPECT_FALSE(button->ShowHint());
  EXPECT_EQ(button->InputBkgnd(), nullptr);
}

TEST_F(SliceButtonTest, TheLabelStyle) {
  vcl::TLabel* label = FHelper->CreateLabel(&FPage);
  EXPECT_EQ(label->Owner(), &FPage);
  EXPECT_EQ(label->Parent(), &FPage);
  EXPECT_EQ(label->Font().Name(), L"DFSC Sans Core104");
  EXPECT_EQ(label->Font().Height(), 16);
  EXPECT_EQ(label->Font().Color(), 0xFFFFFF);
  EXPECT_TRUE(label->Transparent());
  EXPECT_TRUE(label->AutoSize());
  EXPECT_TRUE(label->Visible());
  EXPECT_EQ(label->Alignment(), vcl::taLeftJustify);
}

// A label shows outside text such as a network's name: an ampersand is a character, not
// the mark of a mnemonic, so "AT&T Home" takes the room of all its nine characters.
TEST_F(SliceButtonTest, ALabelShowsAnAmpersandAsItIs) {
  vcl::TLabel* withAmpersand = FHelper->CreateLabel(&FPage);
  withAmpersand->SetCaption(L"AT&T Home");
  vcl::TLabel* without = FHelper->CreateLabel(&FPage);
  without->SetCaption(L"ATT Home");
  vcl::TLabel* ampersand = FHelper->CreateLabel(&FPage);
  ampersand->SetCaption(L"&");
  EXPECT_FALSE(withAmpersand->ShowAccelChar());
  // Without this check a zero-width ampersand would let the sum below hold even if the character
  // were swallowed.
  EXPECT_GT(ampersand->Width(), 0);
  EXPECT_EQ(withAmpersand->Width(), without->Width() + ampersand->Width());
}

}  // namespace
