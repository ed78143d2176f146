// Caption layout of the skinned buttons and the state rule, without windows.
#include <gtest/gtest.h>

#include <vector>

#include "controls/GsButton.h"
#include "controls/GsStates.h"
#include "vcl/Bitmap.h"

using namespace k3307;

namespace {

// The rows walk down the precedence. Disabled wins with everything else on; enabled with
// everything on is Active; focus with the pointer outside is Focused even while pressed. Without
// focus, a key press alone or a mouse press inside is Sunken, and the pointer inside without a
// press is Hovered. A mouse press with the pointer outside counts for nothing and leaves Raised.
TEST(ButtonState, FirstMatchingRuleWins) {
  struct Case {
    bool enabled, focused, inside, mousePressed, keyPressed;
    int state;
  };
  const Case cases[] = {
      {false, true, true, true, true, gsDisabled},   {true, true, true, true, true, gsActive},
      {true, true, false, true, true, gsFocused},    {true, false, false, false, true, gsSunken},
      {true, false, true, true, false, gsSunken},    {true, false, true, false, false, gsHovered},
      {true, false, false, true, false, gsRaised},   {true, false, false, false, false, gsRaised},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.enabled << c.focused << c.inside << c.mousePressed << c.keyPressed);
    EXPECT_EQ(ButtonState(c.enabled, c.focused, c.inside, c.mousePressed, c.keyPressed), c.state);
  }
}

// A single-line caption carries DT_VCENTER whatever its layout, even beside DT_BOTTOM. Wrapping
// replaces both DT_SINGLELINE and DT_VCENTER with DT_WORDBREAK, because DrawText applies
// DT_VCENTER only to single lines.
TEST(ButtonLayout, TextFlagsFollowAlignmentLayoutAndWrapping) {
  struct Case {
    vcl::TAlignment alignment;
    vcl::TTextLayout layout;
    bool wordWrap;
    UINT flags;
  };
  const Case cases[] = {
      {vcl::taCenter, vcl::tlCenter, false, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
      {vcl::taLeftJustify, vcl::tlTop, false, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_VCENTER},
      {vcl::taRightJustify, vcl::tlBottom, false, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_VCENTER},
      {vcl::taRightJustify, vcl::tlBottom, true, DT_RIGHT | DT_BOTTOM | DT_WORDBREAK},
      {vcl::taLeftJustify, vcl::tlTop, true, DT_LEFT | DT_TOP | DT_WORDBREAK},
  };
  // One button serves all rows, so each row has to set all three properties.
  GsButton button(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alignment << c.layout << c.wordWrap);
    button.SetAlignment(c.alignment);
    button.SetLayout(c.layout);
    button.SetWordWrap(c.wordWrap);
    EXPECT_EQ(button.GetTextFlags(), c.flags);
  }
}

TEST(ButtonLayout, TextRectangleIsTheClientLessTheMargins) {
  GsButton button(nullptr);
  // Automatic sizing is off so that the bounds set next are the ones being tested.
  button.SetAutoSize(false);
  button.SetBounds(5, 6, 100, 40);
  button.TextMargins().SetLeft(3);
  button.TextMargins().SetTop(4);
  button.TextMargins().SetRight(5);
  button.TextMargins().SetBottom(6);
  RECT rect = button.GetTextRect();
  // The rectangle is in client coordinates, so the position (5, 6) plays no part: right is 100 - 5
  // = 95 and bottom is 40 - 6 = 34.
  EXPECT_EQ((std::vector<LONG>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<LONG>{3, 4, 95, 34}));
}

// A painter that measures every text as 20 high and remembers where it was asked to draw.
class RecordingPainter : public TTextPainter {
 public:
  // Only the bottom edge moves, so the caller sees a height of 20 whatever the text, width or
  // flags.
  void Measure(vcl::TCanvas&, const wchar_t*, RECT& rect, UINT) override {
    ++Measures;
    rect.bottom = rect.top + TextHeight;
  }
  void Draw(vcl::TBitmap&, const wchar_t*, const RECT& rect, UINT, bool) override { Drawn = rect; }

  static constexpr int TextHeight = 20;
  int Measures = 0;
  RECT Drawn = {};
};

// Supplies the same recording painter for every state, so DrawCaption's layout can be read back
// without depending on real font metrics.
class RecordingButton : public GsButton {
 public:
  using GsButton::GsButton;
  TTextPainter& GetTextPainter(int) override { return Painter; }
  RecordingPainter Painter;
};

// Wrapped text is placed vertically by measuring it; a single line is left to the text
// call's own centring, and a top layout needs no measuring.
TEST(ButtonLayout, WrappedCaptionsArePlacedByTheirMeasuredHeight) {
  struct Case {
    const char* name;
    bool wordWrap;
    vcl::TTextLayout layout;
    int top;
    int measures;
  };
  constexpr int BoxHeight = 100;
  // In the box of 100, text 20 high starts at 100 - 20 = 80 for bottom and at (100 - 20) / 2 = 40
  // for centre.
  const Case cases[] = {
      {"wrapped, bottom", true, vcl::tlBottom, BoxHeight - RecordingPainter::TextHeight, 1},
      {"wrapped, centre", true, vcl::tlCenter, (BoxHeight - RecordingPainter::TextHeight) / 2, 1},
      {"wrapped, top", true, vcl::tlTop, 0, 0},
      {"single line, bottom", false, vcl::tlBottom, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new button per row starts the measure count at 0 again.
    RecordingButton button(nullptr);
    button.SetAutoSize(false);
    button.SetBounds(0, 0, 80, BoxHeight);
    button.SetWordWrap(c.wordWrap);
    button.SetLayout(c.layout);
    button.SetCaption(L"two words");
    vcl::TBitmap bitmap(80, BoxHeight);
    button.DrawCaption(bitmap, gsRaised);
    EXPECT_EQ(button.Painter.Drawn.top, c.top);
    // Placement moves only the top edge; the bottom stays at the box's edge even for centred text.
    EXPECT_EQ(button.Painter.Drawn.bottom, BoxHeight);
    EXPECT_EQ(button.Painter.Measures, c.measures);
  }
}

}  // namespace
