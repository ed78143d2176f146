// Radio groups, checking by click, double click and Space, and the checked bitmaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/controls/window/KitForm.h"
#include "tests/controls/window/Probes.h"
#include "vcl/CustomControl.h"

using namespace k3307;
using namespace k3307::test;

namespace {

constexpr int RadioWidth = 40;
constexpr int RadioHeight = 20;

class RadioButtonTest : public testing::Test {
 protected:
  ProbeRadio* MakeRadio(vcl::TWinControl& parent, int groupIndex, EventLog& events) {
    // The form owns each radio whatever its parent, so one placed under a panel goes with the form
    // too.
    auto* radio = new ProbeRadio(&kit.Form(), events);
    radio->SetParent(&parent);
    radio->SetGroupIndex(groupIndex);
    radio->Appearance().Unchecked().SetRaised(*Solid(RadioWidth, RadioHeight, RGB(10, 10, 10)));
    // A step of 50 is wider than the radio's 40, so siblings do not overlap. The bounds come after
    // the picture, since setting the unchecked Raised picture resizes the button.
    radio->SetBounds(10 + 50 * parent.ControlCount(), 10, RadioWidth, RadioHeight);
    return radio;
  }
  // Sends both messages straight to the window procedure, so the click has been handled on return
  // without a Pump. The point lies inside the 40 by 20 button, and the real pointer stays parked.
  void Click(ProbeRadio& radio) {
    SendMessageW(radio.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    SendMessageW(radio.Handle(), WM_LBUTTONUP, 0, At(3, 3));
  }

  KitForm kit;
};

bool IsChecked(ProbeRadio* radio) { return radio->Checked(); }

TEST_F(RadioButtonTest, CheckingOneUnchecksOnlyItsGroupUnderTheSameParent) {
  // Another parent on the same form, holding a radio of the same group.
  auto* panel = new vcl::TCustomControl(&kit.Form());
  panel->SetParent(&kit.Form());
  panel->SetBounds(0, 200, 300, 60);
  EventLog first, second, third, otherGroup, otherParent;
  ProbeRadio* a = MakeRadio(kit.Form(), 1, first);
  ProbeRadio* b = MakeRadio(kit.Form(), 1, second);
  ProbeRadio* c = MakeRadio(kit.Form(), 1, third);
  ProbeRadio* d = MakeRadio(kit.Form(), 2, otherGroup);
  ProbeRadio* e = MakeRadio(*panel, 1, otherParent);
  // Three checks can stand side by side here: a and e share group 1 but not a parent, a and d
  // share a parent but not a group. Clicking b may therefore clear a alone.
  a->SetChecked(true);
  d->SetChecked(true);
  e->SetChecked(true);
  Pump();

  Click(*b);
  EXPECT_EQ((std::vector<bool>{IsChecked(a), IsChecked(b), IsChecked(c), IsChecked(d), IsChecked(e)}),
            (std::vector<bool>{false, true, false, true, true}));
  auto clicks = [](const EventLog& log) { return std::count(log.begin(), log.end(), "click"); };
  // Neither a check set in code nor one lost to a sibling may report a click.
  EXPECT_EQ(clicks(first) + clicks(third) + clicks(otherGroup) + clicks(otherParent), 0);
  EXPECT_EQ(clicks(second), 1);

  // A click on the checked one still reports; a double click checks too.
  Click(*b);
  EXPECT_EQ(clicks(second), 2);
  EXPECT_TRUE(IsChecked(b));
  // Windows sends this message in place of the second button-down, so it must check the radio by
  // itself.
  SendMessageW(c->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, At(3, 3));
  EXPECT_TRUE(IsChecked(c));
  EXPECT_FALSE(IsChecked(b));

  // Unchecking leaves the group with none checked.
  c->SetChecked(false);
  EXPECT_FALSE(IsChecked(a) || IsChecked(b) || IsChecked(c));
}

// Space checks through KeyPress, after OnKeyPress has had the key; Enter never checks.
TEST_F(RadioButtonTest, SpaceChecksUnlessOnKeyPressClearsTheKey) {
  struct Case {
    const char* name;
    WORD key;
    bool clearKey;
    bool checked;
  };
  const Case cases[] = {
      {"Space", VK_SPACE, false, true},
      {"Space cleared by the handler", VK_SPACE, true, false},
      {"Enter", VK_RETURN, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventLog log;
    ProbeRadio* radio = MakeRadio(kit.Form(), 0, log);
    radio->OnKeyPress = [&](vcl::TComponent*, wchar_t& key) {
      log.push_back("keypress");
      if (c.clearKey) key = 0;
    };
    radio->SetFocus();
    // Sent messages skip TranslateMessage, so the test supplies WM_CHAR itself. One value serves
    // for both, as VK_SPACE and VK_RETURN equal the space and carriage return characters.
    SendMessageW(radio->Handle(), WM_KEYDOWN, c.key, 1);
    SendMessageW(radio->Handle(), WM_CHAR, c.key, 1);
    SendMessageW(radio->Handle(), WM_KEYUP, c.key, 0xC0000001);
    EXPECT_EQ(radio->Checked(), c.checked);
    // Paint entries are dropped because the number of repaints is not under test; what stays shows
    // that the handler ran before the click.
    log.erase(std::remove_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("paint", 0) == 0; }),
              log.end());
    EXPECT_EQ(log, (c.checked ? EventLog{"keypress", "click"} : EventLog{"keypress"}));
    // The radio holds references to this round's log and case, so it must go before they do.
    delete radio;
  }
}

// A checked button shows the checked bitmap of its state (used index 6 to 11) and draws
// its caption with the checked effect of the state (drawing index 0 to 5); with an empty
// checked set it shows the unchecked bitmap, still with the checked caption effect.
TEST_F(RadioButtonTest, ACheckedButtonPaintsWithTheCheckedSetAndItsEffects) {
  const COLORREF uncheckedHovered = RGB(200, 200, 200), checkedHovered = RGB(230, 230, 230);
  const COLORREF uncheckedText = RGB(0, 0, 255), checkedText = RGB(0, 255, 0);
  struct Case {
    const char* name;
    bool checkedBitmaps;
    int paintedIndex;
    COLORREF background;
  };
  // Hovered is state 2: with a filled checked set the painted index is 6 + 2 = 8, with an empty
  // one it stays 2.
  for (const Case& c : {Case{"checked set filled", true, 8, checkedHovered},
                        Case{"checked set empty", false, 2, uncheckedHovered}}) {
    SCOPED_TRACE(c.name);
    EventLog log;
    ProbeRadio* radio = MakeRadio(kit.Form(), 0, log);
    radio->Appearance().Unchecked().SetHovered(*Solid(RadioWidth, RadioHeight, uncheckedHovered));
    if (c.checkedBitmaps) {
      radio->Appearance().Checked().SetRaised(*Solid(RadioWidth, RadioHeight, RGB(20, 20, 20)));
      radio->Appearance().Checked().SetHovered(*Solid(RadioWidth, RadioHeight, checkedHovered));
    }
    radio->Font().SetName(L"Liberation Sans");
    radio->Font().SetHeight(-16);
    radio->Font().SetColor(uncheckedText);
    // Only the checked hovered effect gets green, so green in the window proves that this effect
    // was used, and blue would show the plain font colour.
    radio->TextEffect().Checked().Hovered().Font().SetColor(checkedText);
    radio->SetCaption(L"WM");
    radio->SetChecked(true);
    Pump();
    // No Pump follows, so the button must have repainted by the time this call returns.
    SendMessageW(radio->Handle(), WM_MOUSEMOVE, 0, At(3, 3));

    EXPECT_EQ(radio->PaintedIndex(), c.paintedIndex);
    EXPECT_EQ(radio->CaptionStates.back(), gsHovered);
    Pixels shown = ReadWindow(radio->Handle());
    EXPECT_EQ(shown.At(RadioWidth - 1, 0), c.background) << Hex(shown.At(RadioWidth - 1, 0));
    // Contains needs an exact match, so at least one pixel of the caption must carry the full text
    // colour, unblended.
    EXPECT_TRUE(shown.Contains(checkedText));
    EXPECT_FALSE(shown.Contains(uncheckedText));
    delete radio;
  }
}

TEST_F(RadioButtonTest, ACheckedSetChangeRepaintsOnlyWhenItsBitmapIsShown) {
  EventLog log;
  ProbeRadio* radio = MakeRadio(kit.Form(), 0, log);
  radio->Appearance().Checked().SetRaised(*Solid(RadioWidth, RadioHeight, RGB(20, 20, 20)));
  radio->SetChecked(true);
  // Brings the painted index up to date, as the changes below are judged against the bitmap on
  // show.
  radio->Repaint();
  ASSERT_EQ(radio->PaintedIndex(), GsCheckedOffset + gsRaised);
  HWND window = radio->Handle();

  Validate(window);
  radio->Appearance().Checked().SetHovered(*Solid(RadioWidth, RadioHeight, RGB(30, 30, 30)));
  radio->Appearance().Unchecked().SetRaised(*Solid(RadioWidth, RadioHeight, RGB(40, 40, 40)));
  // Asked without a Pump in between, which would paint the window and so hide an invalidation.
  EXPECT_FALSE(HasUpdate(window));
  radio->Appearance().Checked().SetRaised(*Solid(RadioWidth, RadioHeight, RGB(50, 50, 50)));
  EXPECT_TRUE(HasUpdate(window));
}

// Pictures still waiting for their decode, as page pictures are made: handing the button
// its own appearance changes nothing, and it paints them.
TEST_F(RadioButtonTest, ItsOwnAppearanceHandedBackKeepsPicturesStillToBeDecoded) {
  EventLog log;
  ProbeRadio* radio = MakeRadio(kit.Form(), 0, log);
  auto page = Pattern(KitForm::Width, KitForm::Height);
  radio->SetInputBkgnd(page.get());
  const COLORREF colors[2] = {RGB(30, 60, 90), RGB(90, 60, 30)};
  // Index 0 is the unchecked picture and 1 the checked one, matching colors[checked] below.
  vcl::TBitmap* looks[2] = {&radio->Appearance().Unchecked().Raised(), &radio->Appearance().Checked().Raised()};
  for (int i = 0; i < 2; ++i)
    looks[i]->SetDeferred(RadioWidth, RadioHeight, vcl::pf32bit, [color = colors[i]](vcl::TBitmap& target) {
      target.Assign(*Solid(RadioWidth, RadioHeight, color));
    });

  // An assignment that emptied its target before reading the source would lose both pictures here.
  radio->SetAppearance(radio->Appearance());
  radio->Appearance().SetChecked(radio->Appearance().Checked());
  for (bool checked : {false, true}) {
    SCOPED_TRACE(checked ? "checked" : "unchecked");
    radio->SetChecked(checked);
    // Starts in a colour that neither picture has, so a match proves the button painted.
    auto target = Solid(RadioWidth, RadioHeight, RGB(1, 2, 3), 255, vcl::pf24bit);
    ASSERT_NO_THROW(radio->PaintInto(*target));
    EXPECT_EQ(ReadBitmap(*target).At(RadioWidth - 1, RadioHeight - 1), colors[checked]);
  }
}

TEST_F(RadioButtonTest, SizeAndFontFollowTheUncheckedSet) {
  EventLog log;
  ProbeRadio* radio = MakeRadio(kit.Form(), 0, log);
  radio->Appearance().Checked().SetRaised(*Solid(90, 50, RGB(20, 20, 20)));
  EXPECT_EQ(radio->Width(), RadioWidth) << "the checked Raised does not resize";
  radio->Appearance().Unchecked().SetRaised(*Solid(70, 30, RGB(20, 20, 20)));
  EXPECT_EQ(radio->Width(), 70);
  EXPECT_EQ(radio->Height(), 30);
  // A colour set on the button's own font must reach the unchecked Raised effect as well.
  radio->Font().SetColor(RGB(9, 8, 7));
  EXPECT_EQ(radio->TextEffect().Unchecked().Raised().Font().Color(), RGB(9, 8, 7));
}

}  // namespace
