// The push button's state machine, driven by real window messages and, where the platform
// itself must report the pointer, by the real cursor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/controls/window/KitForm.h"
#include "tests/controls/window/Probes.h"

using namespace k3307;
using namespace k3307::test;

namespace {

constexpr int ButtonLeft = 40;
constexpr int ButtonTop = 30;
constexpr int ButtonWidth = 60;
constexpr int ButtonHeight = 24;
// One distinct colour for each state index. The tests below meet the indexes as "paint N": 0 is
// Raised, 1 Sunken, 2 Hovered, 3 disabled, 4 focused and 5 focused with the pointer inside.
constexpr COLORREF StateColors[GsStateCount] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200),
                                                RGB(90, 90, 90), RGB(200, 200, 0), RGB(0, 200, 200)};

class ButtonStateTest : public testing::Test {
 protected:
  // The zero size is replaced once the Raised bitmap, index 0, is set. Pumping before the clear
  // lets the paints caused by this setup reach the log and be dropped, so a test starts with an
  // empty log.
  ButtonStateTest() {
    button = new ProbeButton(&kit.Form(), log);
    button->SetParent(&kit.Form());
    button->SetBounds(ButtonLeft, ButtonTop, 0, 0);
    for (int state = 0; state < GsStateCount; ++state)
      button->Appearance().SetBitmap(state, *Solid(ButtonWidth, ButtonHeight, StateColors[state]));
    Pump();
    log.clear();
  }

  // The coordinates are relative to the button's own client area, so x = -10 is a point to the
  // left of it.
  void Send(UINT msg, WPARAM flags, int x, int y) { SendMessageW(button->Handle(), msg, flags, At(x, y)); }
  // Sends the three messages of a full keystroke straight to the button, whether it has the focus
  // or not. One value serves for all three because the virtual key codes of Space and Enter equal
  // their character codes. 0xC0000001 marks a key that was down and is now going up.
  void Key(WORD key) {
    SendMessageW(button->Handle(), WM_KEYDOWN, key, 1);
    SendMessageW(button->Handle(), WM_CHAR, key, 1);
    SendMessageW(button->Handle(), WM_KEYUP, key, 0xC0000001);
  }
  int Count(const std::string& event) const { return static_cast<int>(std::count(log.begin(), log.end(), event)); }
  // Searches from the newest entry back and skips events that are not paints; rfind with position
  // 0 is a test for the prefix. Without a paint since the last clear it gives "none", which
  // matches no expected state.
  std::string LastPaint() const {
    for (auto entry = log.rbegin(); entry != log.rend(); ++entry)
      if (entry->rfind("paint ", 0) == 0) return *entry;
    return "none";
  }
  // Adds client offsets to the form's screen position, which holds only while the form's client
  // area starts at its window corner. The centre is 40 + 30 = 70 to the right of that corner and
  // 30 + 12 = 42 below it.
  POINT ButtonCentreOnScreen() const {
    return {KitForm::Left + ButtonLeft + ButtonWidth / 2, KitForm::Top + ButtonTop + ButtonHeight / 2};
  }

  KitForm kit;
  EventLog log;
  ProbeButton* button = nullptr;
};

TEST_F(ButtonStateTest, TakesItsSizeFromRaised) {
  EXPECT_EQ(button->Width(), ButtonWidth);
  EXPECT_EQ(button->Height(), ButtonHeight);
  button->Appearance().SetRaised(*Solid(70, 30, StateColors[0]));
  EXPECT_EQ(button->Width(), 70);
  EXPECT_EQ(button->Height(), 30);
}

TEST_F(ButtonStateTest, PointerEnteringPaintsHoveredOnceThenTellsAndTheLeavePaintsRaised) {
  Send(WM_MOUSEMOVE, 0, 5, 5);
  // A second move inside adds nothing to the log: the entry is noticed once, not per move.
  Send(WM_MOUSEMOVE, 0, 6, 5);
  EXPECT_EQ(log, (EventLog{"paint 2", "enter"}));
  log.clear();
  Send(WM_MOUSELEAVE, 0, 0, 0);
  EXPECT_EQ(log, (EventLog{"paint 0", "leave"}));
}

TEST_F(ButtonStateTest, PressDraggedOutAndBackThenReleasedInsideClicksOnce) {
  Send(WM_MOUSEMOVE, 0, 5, 5);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  Send(WM_MOUSEMOVE, MK_LBUTTON, -10, 5);
  Send(WM_MOUSEMOVE, MK_LBUTTON, 5, 5);
  Send(WM_LBUTTONUP, 0, 5, 5);
  Pump();
  // Dragging out shows Raised but logs no "leave", while coming back shows Sunken and logs a
  // second "enter". On release the click comes before the paint of Hovered, so a click handler
  // runs while the button still shows Sunken.
  EXPECT_EQ(log, (EventLog{"paint 2", "enter", "paint 1", "down 0", "paint 0", "paint 1", "enter", "click",
                           "paint 2"}));

  // The pointer is still inside from the first half, so the press needs no move before it.
  log.clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  Send(WM_MOUSEMOVE, MK_LBUTTON, -10, 5);
  Send(WM_LBUTTONUP, 0, -10, 5);
  Pump();
  EXPECT_EQ(Count("click"), 0) << "released outside";
  EXPECT_EQ(LastPaint(), "paint 0");
}

TEST_F(ButtonStateTest, FocusOutranksAPressAndKeysNeverClick) {
  button->SetFocus();
  Pump();
  // Focus alone gives 4, and the pointer on top of it gives 5, which then stays through the press
  // and the keys.
  EXPECT_EQ(LastPaint(), "paint 4");
  Send(WM_MOUSEMOVE, 0, 5, 5);
  EXPECT_EQ(LastPaint(), "paint 5");
  log.clear();
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  Key(VK_SPACE);
  Key(VK_RETURN);
  Pump();
  EXPECT_EQ(Count("paint 1"), 0) << "a focused button never shows Sunken";
  EXPECT_EQ(LastPaint(), "paint 5");
  Send(WM_LBUTTONUP, 0, 5, 5);
  EXPECT_EQ(Count("click"), 1) << "the mouse still clicks";
}

TEST_F(ButtonStateTest, SpaceOrEnterPressesAnUnfocusedButtonWithoutAClick) {
  for (WORD key : {WORD(VK_SPACE), WORD(VK_RETURN)}) {
    SCOPED_TRACE(key);
    log.clear();
    SendMessageW(button->Handle(), WM_KEYDOWN, key, 1);
    EXPECT_EQ(LastPaint(), "paint 1");
    SendMessageW(button->Handle(), WM_CHAR, key, 1);
    SendMessageW(button->Handle(), WM_KEYUP, key, 0xC0000001);
    EXPECT_EQ(LastPaint(), "paint 0");
    EXPECT_EQ(Count("click"), 0);
  }
}

TEST_F(ButtonStateTest, ADisabledButtonIsDisabledWhateverHappensAndItsCaptionGrey) {
  button->SetCaption(L"OK");
  button->Font().SetColor(RGB(1, 2, 3));
  // Focus is given first, so that disabling has to win over a state that would otherwise paint 4.
  button->SetFocus();
  Pump();
  button->SetEnabled(false);
  log.clear();
  Send(WM_MOUSEMOVE, 0, 5, 5);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, 5, 5);
  SendMessageW(button->Handle(), WM_KEYDOWN, VK_SPACE, 1);
  Pump();
  // Without any entry the loop below would pass without having checked a thing.
  ASSERT_FALSE(log.empty());
  for (const std::string& entry : log) {
    if (entry.rfind("paint ", 0) == 0) {
      EXPECT_EQ(entry, "paint 3");
    }
  }
  EXPECT_EQ(button->Captions.Colors.back(), vcl::clGrayText);

  button->SetEnabled(true);
  Pump();
  EXPECT_EQ(button->Captions.Colors.back(), RGB(1, 2, 3));
}

// The hover notification raises the first held button again, left before right before
// middle, and nothing when no button is held.
TEST_F(ButtonStateTest, HoverNotificationRaisesTheHeldButtonAgain) {
  struct Case {
    WPARAM flags;
    EventLog expected;
  };
  // With all three buttons held the left one wins, giving "down 0"; with right and middle it is
  // "down 1". Shift and Control are not buttons and must not count as a press.
  const Case cases[] = {
      {MK_LBUTTON, {"down 0"}},
      {MK_LBUTTON | MK_RBUTTON | MK_MBUTTON, {"down 0"}},
      {MK_RBUTTON | MK_MBUTTON | MK_SHIFT, {"down 1"}},
      {MK_MBUTTON | MK_CONTROL, {"down 2"}},
      {MK_SHIFT, {}},
  };
  button->SetRepeated(true);
  Send(WM_MOUSEMOVE, 0, 5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    log.clear();
    std::vector<int> positions;
    button->OnMouseDown = [&](vcl::TComponent*, vcl::TMouseButton pressed, vcl::TShiftState, int x, int y) {
      log.push_back("down " + std::to_string(pressed));
      positions = {x, y};
    };
    Send(WM_MOUSEHOVER, c.flags, 7, 9);
    Pump();
    // Paints are dropped because the order and number of presses is what is compared here, not how
    // the button looks.
    log.erase(std::remove_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("paint", 0) == 0; }),
              log.end());
    EXPECT_EQ(log, c.expected);
    if (!c.expected.empty()) {
      EXPECT_EQ(positions, (std::vector<int>{7, 9}));
    }
    Send(WM_LBUTTONUP, 0, 5, 5);
  }
}

// With Repeated the control asks the platform for hover notifications and asks again after
// each one, so they keep coming (about every 400 ms under Wine) while the pointer rests on
// it; without, none comes. (Wine's hover carries no button flags, so the repeated press
// itself is checked with sent notifications above.)
TEST_F(ButtonStateTest, RepeatedKeepsTheHoverNotificationsComing) {
  for (bool repeated : {true, false}) {
    SCOPED_TRACE(repeated);
    button->SetRepeated(repeated);
    int hovers = 0;
    // Counts the notification and then passes the message on. Without the call to WndProc the
    // button would handle no messages at all, and neither "enter" nor "leave" would be logged.
    button->WindowProc = [&](vcl::TMessage& message) {
      if (message.Msg == WM_MOUSEHOVER) ++hovers;
      button->WndProc(message);
    };
    POINT centre = ButtonCentreOnScreen();
    SetCursorPos(centre.x, centre.y);
    ASSERT_TRUE(PumpUntil([&] { return Count("enter") == 1; }, 3000)) << "the platform's own mouse move";
    // At about 400 ms apart, 1500 ms has room for three notifications. A single one would not show
    // that the control asks again.
    PumpFor(1500);
    ParkCursor();
    ASSERT_TRUE(PumpUntil([&] { return Count("leave") == 1; }, 3000));
    if (repeated) {
      EXPECT_GE(hovers, 3);
    } else {
      EXPECT_EQ(hovers, 0);
    }
    // The waits above look for a count of exactly 1, so entries left from the first round would
    // make the second one time out.
    log.clear();
  }
}

TEST_F(ButtonStateTest, ThePlatformsLeaveNotificationPaintsRaised) {
  POINT centre = ButtonCentreOnScreen();
  SetCursorPos(centre.x, centre.y);
  ASSERT_TRUE(PumpUntil([&] { return Count("enter") == 1; }, 3000));
  EXPECT_EQ(LastPaint(), "paint 2");
  ParkCursor();
  // No leave message is sent by the test: moving the real cursor away must be enough, which it is
  // only if the control asked the platform to report it.
  ASSERT_TRUE(PumpUntil([&] { return Count("leave") == 1; }, 3000));
  EXPECT_EQ(LastPaint(), "paint 0");
  EXPECT_FALSE(button->MouseInside());
}

}  // namespace
