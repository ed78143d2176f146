// What a skinned button puts on the screen, read back from its window, and the changes
// that make it paint again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/controls/window/KitForm.h"
#include "tests/controls/window/Probes.h"
#include "vcl/Form.h"

using namespace k3307;
using namespace k3307::test;

namespace {

constexpr int ButtonLeft = 30;
constexpr int ButtonTop = 20;
constexpr int ButtonWidth = 60;
constexpr int ButtonHeight = 30;

class ButtonPaintTest : public testing::Test {
 protected:
  ButtonPaintTest() {
    button = new ProbeButton(&kit.Form(), log);
    button->SetParent(&kit.Form());
    button->SetBounds(ButtonLeft, ButtonTop, ButtonWidth, ButtonHeight);
  }

  Pixels Shown() {
    button->Repaint();
    Pump();
    return ReadWindow(button->Handle());
  }

  // The page background: a pattern, so that every pixel shows where it was taken from.
  std::unique_ptr<vcl::TBitmap> page = Pattern(KitForm::Width, KitForm::Height);
  KitForm kit;
  EventLog log;
  ProbeButton* button = nullptr;
};

// Columns 0-9 transparent, 10-19 half covered, the rest opaque.
std::unique_ptr<vcl::TBitmap> Bands(COLORREF color) {
  auto bitmap = Solid(ButtonWidth, ButtonHeight, color);
  for (int y = 0; y < ButtonHeight; ++y)
    for (int x = 0; x < 20; ++x) SetPixelRgba(*bitmap, x, y, color, x < 10 ? 0 : 128);
  return bitmap;
}

TEST_F(ButtonPaintTest, TheStateBitmapIsBlendedOverThePageUnderTheButton) {
  const COLORREF red = RGB(220, 20, 10);
  button->Appearance().SetRaised(*Bands(red));
  button->SetInputBkgnd(page.get());
  Pixels shown = Shown();
  ASSERT_EQ(shown.Width, ButtonWidth);
  for (int y : {0, 13, ButtonHeight - 1})
    for (int x : {0, 9, 10, 19, 20, ButtonWidth - 1}) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      COLORREF back = PatternAt(ButtonLeft + x, ButtonTop + y);
      BYTE alpha = x < 10 ? 0 : x < 20 ? 128 : 255;
      EXPECT_TRUE(Near(shown.At(x, y), Blend(red, alpha, 255, back))) << Hex(shown.At(x, y));
    }
}

// Without composition the bitmap's colours are copied as they are, transparent pixels
// included.
TEST_F(ButtonPaintTest, A24BitBitmapOrNoBackgroundSkipsTheComposition) {
  const COLORREF green = RGB(10, 200, 30);
  struct Case {
    const char* name;
    vcl::TPixelFormat format;
    bool background;
  };
  for (const Case& c : {Case{"24-bit over a background", vcl::pf24bit, true},
                        Case{"32-bit without background", vcl::pf32bit, false}}) {
    SCOPED_TRACE(c.name);
    button->Appearance().SetRaised(*Solid(ButtonWidth, ButtonHeight, green, 0, c.format));
    button->SetInputBkgnd(c.background ? page.get() : nullptr);
    Pixels shown = Shown();
    EXPECT_EQ(shown.At(3, 3), green) << Hex(shown.At(3, 3));
    EXPECT_EQ(shown.At(ButtonWidth - 1, ButtonHeight - 1), green);
  }
}

// Also a 32-bit one, which would otherwise be composed over the page.
TEST_F(ButtonPaintTest, AnEmptyRaisedPaintsNothingEvenOverABackground) {
  button->SetAutoSize(false);
  button->Appearance().Raised().SetPixelFormat(vcl::pf32bit);
  button->SetBounds(ButtonLeft, ButtonTop, ButtonWidth, ButtonHeight);
  button->SetCaption(L"Caption");
  button->SetInputBkgnd(page.get());
  auto target = Solid(ButtonWidth, ButtonHeight, RGB(1, 2, 3), 255, vcl::pf24bit);
  button->PaintInto(*target);
  Pixels painted = ReadBitmap(*target);
  EXPECT_EQ(painted.Data, ReadBitmap(*Solid(ButtonWidth, ButtonHeight, RGB(1, 2, 3), 255, vcl::pf24bit)).Data);
  EXPECT_EQ(button->PaintedIndex(), gsRaised);
}

// The composed picture is kept from paint to paint: a repaint must look exactly like a
// first paint, also where the button reaches past the page (nothing left over there).
TEST_F(ButtonPaintTest, ARepaintLooksLikeAFirstPaintPastThePagesEdge) {
  auto narrowPage = Pattern(ButtonLeft + 20, KitForm::Height);
  auto transparent = Solid(ButtonWidth, ButtonHeight, RGB(0, 0, 0), 0);
  auto paint = [&](ProbeButton& b) {
    auto target = Solid(ButtonWidth, ButtonHeight, RGB(1, 2, 3), 255, vcl::pf24bit);
    b.PaintInto(*target);
    return ReadBitmap(*target).Data;
  };
  button->SetInputBkgnd(narrowPage.get());
  button->Appearance().SetRaised(*Solid(ButtonWidth, ButtonHeight, RGB(220, 20, 10)));
  button->SetCaption(L"WWWWWWWW");
  paint(*button);
  button->Appearance().SetRaised(*transparent);
  std::vector<COLORREF> repainted = paint(*button);

  auto* fresh = new ProbeButton(&kit.Form(), log);
  fresh->SetParent(&kit.Form());
  fresh->SetBounds(ButtonLeft, ButtonTop, ButtonWidth, ButtonHeight);
  fresh->SetInputBkgnd(narrowPage.get());
  fresh->Appearance().SetRaised(*transparent);
  fresh->SetCaption(L"WWWWWWWW");
  EXPECT_EQ(repainted, paint(*fresh));
}

// Each bitmap shown draws its caption with the effect of the same index: Raised in blue,
// Hovered in green.
TEST_F(ButtonPaintTest, TheCaptionIsDrawnWithTheEffectOfTheBitmapShown) {
  const COLORREF blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
  button->Appearance().SetRaised(*Solid(ButtonWidth, ButtonHeight, RGB(255, 255, 255)));
  button->Appearance().SetHovered(*Solid(ButtonWidth, ButtonHeight, RGB(250, 250, 250)));
  button->SetInputBkgnd(page.get());
  button->Font().SetName(L"Liberation Sans");
  button->Font().SetHeight(-22);
  button->Font().SetColor(blue);
  button->TextEffect().Hovered().Font().SetColor(green);
  button->SetCaption(L"WHM");

  Pixels raised = Shown();
  EXPECT_TRUE(raised.Contains(blue));
  EXPECT_FALSE(raised.Contains(green));
  SendMessageW(button->Handle(), WM_MOUSEMOVE, 0, At(5, 5));
  Pixels hovered = ReadWindow(button->Handle());
  EXPECT_TRUE(hovered.Contains(green));
  EXPECT_FALSE(hovered.Contains(blue));
  EXPECT_EQ(button->CaptionStates.back(), gsHovered);
}

TEST_F(ButtonPaintTest, ItsFontGoesToTheRaisedCaptionEffect) {
  button->Font().SetName(L"Liberation Serif");
  button->Font().SetColor(RGB(9, 8, 7));
  const vcl::TFont& raised = button->TextEffect().Raised().Font();
  EXPECT_EQ(raised.Name(), L"Liberation Serif");
  EXPECT_EQ(raised.Color(), RGB(9, 8, 7));
}

TEST_F(ButtonPaintTest, OnlyARealChangeOfTheCaptionLayoutRepaints) {
  struct Case {
    const char* name;
    std::function<void()> same;
    std::function<void()> changed;
  };
  const Case cases[] = {
      {"WordWrap", [&] { button->SetWordWrap(false); }, [&] { button->SetWordWrap(true); }},
      {"Alignment", [&] { button->SetAlignment(vcl::taCenter); }, [&] { button->SetAlignment(vcl::taLeftJustify); }},
      {"Layout", [&] { button->SetLayout(vcl::tlCenter); }, [&] { button->SetLayout(vcl::tlBottom); }},
  };
  HWND window = button->Handle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Validate(window);
    c.same();
    EXPECT_FALSE(HasUpdate(window));
    c.changed();
    EXPECT_TRUE(HasUpdate(window));
  }
}

// A changed bitmap repaints when it is the one on the screen or the one the state would
// show now, and never while the button is loading; a new Raised resizes even then.
TEST_F(ButtonPaintTest, AnAppearanceChangeRepaintsOnlyTheBitmapShown) {
  button->Appearance().SetRaised(*Solid(ButtonWidth, ButtonHeight, RGB(1, 1, 1)));
  button->Appearance().SetHovered(*Solid(ButtonWidth, ButtonHeight, RGB(2, 2, 2)));
  HWND window = button->Handle();
  Shown();
  ASSERT_EQ(button->PaintedIndex(), gsRaised);

  Validate(window);
  button->Appearance().SetHovered(*Solid(ButtonWidth, ButtonHeight, RGB(3, 3, 3)));
  EXPECT_FALSE(HasUpdate(window)) << "Hovered is not shown";
  button->Appearance().SetRaised(*Solid(ButtonWidth, ButtonHeight, RGB(4, 4, 4)));
  EXPECT_TRUE(HasUpdate(window));

  // Pressed under the pointer, with no Sunken of its own: Hovered stands in for it. A
  // Sunken given now is what the button must show.
  SendMessageW(window, WM_MOUSEMOVE, 0, At(5, 5));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  Shown();
  ASSERT_EQ(button->PaintedIndex(), gsHovered);
  Validate(window);
  button->Appearance().SetSunken(*Solid(ButtonWidth, ButtonHeight, RGB(6, 6, 6)));
  EXPECT_TRUE(HasUpdate(window)) << "Sunken is shown from now on";
  EXPECT_EQ(Shown().At(ButtonWidth - 1, ButtonHeight - 1), RGB(6, 6, 6));
  SendMessageW(window, WM_LBUTTONUP, 0, At(5, 5));

  Validate(window);
  button->Loading();
  button->Appearance().SetRaised(*Solid(ButtonWidth, ButtonHeight, RGB(5, 5, 5)));
  EXPECT_FALSE(HasUpdate(window)) << "loading";
  button->Appearance().SetRaised(*Solid(ButtonWidth + 10, ButtonHeight + 4, RGB(5, 5, 5)));
  EXPECT_EQ(button->Width(), ButtonWidth + 10);
  EXPECT_EQ(button->Height(), ButtonHeight + 4);
  button->Loaded();
}

// The whole picture follows the size (a caption centred on it): a shown button that is
// resized paints all of itself again, also when it only shrank.
TEST_F(ButtonPaintTest, AResizedButtonPaintsAllOfItselfAgain) {
  button->SetAutoSize(false);
  button->Appearance().SetRaised(*Solid(ButtonWidth, ButtonHeight, RGB(1, 1, 1)));
  HWND window = button->Handle();
  Shown();
  for (int width : {ButtonWidth - 20, ButtonWidth + 10}) {
    SCOPED_TRACE(width);
    Validate(window);
    button->SetWidth(width);
    RECT update = {}, client = {};
    GetUpdateRect(window, &update, FALSE);
    GetClientRect(window, &client);
    EXPECT_TRUE(EqualRect(&update, &client));
  }
}

TEST_F(ButtonPaintTest, AClickHandsTheModalResultToTheFormZeroIncluded) {
  button->Appearance().SetRaised(*Solid(ButtonWidth, ButtonHeight, RGB(1, 1, 1)));
  for (int result : {7, 0}) {
    SCOPED_TRACE(result);
    kit.Form().SetModalResult(5);
    button->SetModalResult(result);
    int resultSeenByOnClick = -1;
    button->OnClick = [&](vcl::TComponent*) { resultSeenByOnClick = kit.Form().ModalResult(); };
    SendMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    SendMessageW(button->Handle(), WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(kit.Form().ModalResult(), result);
    EXPECT_EQ(resultSeenByOnClick, result) << "set before OnClick";
  }
}

}  // namespace
