// The skinned buttons as a screen reader sees them: roles, states and the default action,
// which clicks (or checks) from the message loop while keys still never click.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <algorithm>
#include <string>

#include "controls/GsImage.h"
#include "tests/controls/window/KitForm.h"
#include "tests/controls/window/Probes.h"
#include "vcl/AccessibleObject.h"

using namespace k3307;
using namespace k3307::test;

namespace {

// MSAA calls name their target with a VARIANT: the integer CHILDID_SELF means the object itself
// and not one of its numbered children. VariantInit comes first, because it clears only the type
// tag and would undo a type set before it.
VARIANT Self() {
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = CHILDID_SELF;
  return id;
}

vcl::TAccessibleInfo InfoOf(const vcl::TControl& control) {
  vcl::TAccessibleInfo info;
  control.GetAccessibleInfo(info);
  return info;
}

class AccessibleButtonTest : public testing::Test {
 protected:
  // The button starts with no size and takes it from its Raised bitmap, so a test has to give it
  // one before it relies on a visible button. The same log goes to all the buttons made here, so
  // their events end up in one sequence.
  template <typename Button>
  Button* Make(int left) {
    auto* button = new Button(&kit.Form(), log);
    button->SetParent(&kit.Form());
    button->SetBounds(left, 10, 0, 0);
    return button;
  }
  // Compares whole entries, so an event logged with a number after it, such as "down 0", is not
  // found by its first word alone.
  int Count(const std::string& event) const { return static_cast<int>(std::count(log.begin(), log.end(), event)); }

  KitForm kit;
  EventLog log;
};

TEST_F(AccessibleButtonTest, APushButtonIsPressedByItsDefaultActionNotByKeys) {
  auto* button = Make<ProbeButton>(10);
  button->Appearance().SetRaised(*Solid(60, 24, RGB(200, 0, 0)));
  button->SetCaption(L"OK");
  button->SetFocus();
  Pump();
  vcl::TAccessibleInfo info = InfoOf(*button);
  EXPECT_EQ(info.Role, ROLE_SYSTEM_PUSHBUTTON);
  EXPECT_EQ(info.Name, L"OK");
  // The mask leaves out the other state bits, and comparing with both flags demands both: a button
  // that is focusable but not focused fails here.
  EXPECT_EQ(info.State & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED);
  EXPECT_EQ(info.DefaultAction, L"Press");

  SendMessageW(button->Handle(), WM_KEYDOWN, VK_SPACE, 1);
  // The state has to be read between the key's down and up messages, since it lasts only while the
  // key is held.
  EXPECT_NE(InfoOf(*button).State & STATE_SYSTEM_PRESSED, 0) << "held down by the key";
  SendMessageW(button->Handle(), WM_KEYUP, VK_SPACE, 0xC0000001);
  SendMessageW(button->Handle(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(button->Handle(), WM_KEYUP, VK_RETURN, 0xC0000001);
  Pump();
  EXPECT_EQ(Count("click"), 0) << "keys never click";

  // S_OK answers only for the request. The click arrives through the message loop, so the count is
  // right only after the Pump that follows.
  ASSERT_EQ(button->AccessibleObject().accDoDefaultAction(Self()), S_OK);
  Pump();
  EXPECT_EQ(Count("click"), 1) << "the screen reader's request does";
}

TEST_F(AccessibleButtonTest, ARadioButtonIsCheckedByItsDefaultAction) {
  auto* first = Make<ProbeRadio>(10);
  auto* second = Make<ProbeRadio>(100);
  // At 40 pixels wide the radios cover 10 to 49 and 100 to 139, so they do not overlap.
  for (ProbeRadio* radio : {first, second}) radio->Appearance().Unchecked().SetRaised(*Solid(40, 20, RGB(9, 9, 9)));
  first->SetChecked(true);
  Pump();
  EXPECT_EQ(InfoOf(*first).Role, ROLE_SYSTEM_RADIOBUTTON);
  EXPECT_NE(InfoOf(*first).State & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(InfoOf(*second).State & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(InfoOf(*second).DefaultAction, L"Check");

  ASSERT_EQ(second->AccessibleObject().accDoDefaultAction(Self()), S_OK);
  Pump();
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked()) << "its group mate is unchecked, as by a click";
  EXPECT_NE(InfoOf(*second).State & STATE_SYSTEM_CHECKED, 0);
}

// A picture says nothing unless it is given a name; then it is a graphic.
TEST_F(AccessibleButtonTest, OnlyANamedPictureIsListed) {
  auto* picture = new GsImage(&kit.Form());
  picture->SetParent(&kit.Form());
  picture->SetBounds(10, 100, 50, 50);
  // Starts at a value no child count can have, so the 0 expected below proves that the call wrote
  // its result.
  LONG count = -1;
  vcl::TAccessibleObject& form = kit.Form().AccessibleObject();
  ASSERT_EQ(form.get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 0) << "decoration";
  picture->SetAccessibleName(L"Tablet and base station");
  // The same accessible object is asked again, so the count must follow the new name and cannot be
  // one fixed when the object was first fetched.
  ASSERT_EQ(form.get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(InfoOf(*picture).Role, ROLE_SYSTEM_GRAPHIC);
  EXPECT_EQ(InfoOf(*picture).Name, L"Tablet and base station");
}

}  // namespace
