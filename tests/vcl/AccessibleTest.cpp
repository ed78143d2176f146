// What a screen reader is told about a form of the component layer: its accessible
// object asked directly, in-process (the end-to-end test asks the real wizard from outside).
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <string>
#include <vector>

#include "tests/vcl/ControlFixture.h"
#include "vcl/AccessibleObject.h"
#include "vcl/CustomControl.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

namespace vcl {
namespace {

using test::ShownForm;

// Wraps a child number in the form that IAccessible methods take. CHILDID_SELF, which is 0, means
// the object itself; its children count from 1.
VARIANT Id(LONG child) {
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  return id;
}

// A pointer left null, as when the object has no name to give, reads as an empty text. The BSTR
// belongs to the caller, so it is freed once its characters are copied; SysFreeString accepts
// null.
std::wstring Name(IAccessible& object, LONG child) {
  BSTR name = nullptr;
  object.get_accName(Id(child), &name);
  std::wstring text = name ? name : L"";
  SysFreeString(name);
  return text;
}

long Role(IAccessible& object, LONG child) {
  VARIANT role;
  object.get_accRole(Id(child), &role);
  return role.vt == VT_I4 ? role.lVal : -1;
}

long State(IAccessible& object, LONG child) {
  VARIANT state;
  object.get_accState(Id(child), &state);
  return state.vt == VT_I4 ? state.lVal : -1;
}

// A windowed control with a default action, counting its clicks.
class ActionControl : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  void Click() override { ++Clicks; }
  void GetAccessibleInfo(TAccessibleInfo& info) const override {
    // The base class fills the structure first; called later, it could overwrite the role and
    // action set here.
    TCustomControl::GetAccessibleInfo(info);
    info.Role = ROLE_SYSTEM_PUSHBUTTON;
    info.DefaultAction = L"Press";
  }
  int Clicks = 0;
};

// The expected order holds indexes into bounds. In the caption case, tops 540 and 542 count as one
// row and 614 and 616 as the next; inside each row the left edge decides, which gives 2, 3, 1, 0.
// In the tall picture case, box 0 spans both rows, yet box 3 at top 100 still comes before box 2
// at top 600. In the case of members that sort apart by top, box 1 reaches down to 300 and follows
// box 2, although it starts higher and further left.
TEST(AccessibleReadingOrder, RowsTopToBottomEachLeftToRight) {
  struct Case {
    const char* label;
    std::vector<RECT> bounds;
    std::vector<std::size_t> order;
  } cases[] = {
      {"nothing", {}, {}},
      {"a column", {{0, 50, 10, 60}, {0, 0, 10, 10}, {0, 20, 10, 30}}, {1, 2, 0}},
      {"a caption beside its box, tops a few pixels apart",
       {{150, 614, 300, 647}, {10, 616, 100, 646}, {10, 540, 100, 570}, {150, 542, 300, 572}},
       {2, 3, 1, 0}},
      {"buttons of one row, made right to left", {{300, 800, 400, 830}, {150, 800, 250, 830}}, {1, 0}},
      {"a tall picture does not swallow the rows beside it",
       {{0, 0, 100, 1000}, {200, 100, 300, 120}, {200, 600, 300, 620}, {400, 100, 500, 120}},
       {0, 1, 3, 2}},
      {"a row whose members sort apart by top", {{0, 100, 50, 140}, {60, 105, 70, 300}, {80, 110, 90, 140}},
       {0, 2, 1}},
      {"controls of no height each stand on a row of their own",
       {{50, 10, 90, 10}, {0, 10, 40, 10}, {0, 0, 40, 30}, {0, 40, 40, 40}},
       {2, 1, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ReadingOrder(c.bounds), c.order);
  }
}

// A single ampersand is dropped, a doubled one becomes one character, and one at the very end is
// dropped although no letter follows it.
TEST(AccessibleText, AcceleratorMarksAreNotRead) {
  EXPECT_EQ(TextWithoutAccelerator(L"&Password"), L"Password");
  EXPECT_EQ(TextWithoutAccelerator(L"AT&&T"), L"AT&T");
  EXPECT_EQ(TextWithoutAccelerator(L"end&"), L"end");
  EXPECT_EQ(TextWithoutAccelerator(L""), L"");
}

// A form with a title, a caption that names the box beside it, a button, a hidden label
// and a label without role (a bare graphic control): the reader lists the shown ones with
// a role, in reading order, and names the box by its caption.
class AccessibleForm : public testing::Test {
 protected:
  AccessibleForm() {
    title = Label(L"&Title", 10, 10);
    caption = Label(L"Password", 10, 50);
    box = new TEdit(&shown.Form());
    box->SetParent(&shown.Form());
    box->SetBounds(120, 48, 100, 24);
    caption->SetFocusControl(box);
    hidden = Label(L"Hidden", 10, 90);
    hidden->Hide();
    auto* bare = new TGraphicControl(&shown.Form());
    bare->SetParent(&shown.Form());
    // This area covers all the other controls, so a hit test that counted the bare control could
    // answer with it at any of their points.
    bare->SetBounds(0, 0, 400, 300);
    button = new ActionControl(&shown.Form());
    button->SetParent(&shown.Form());
    button->SetCaption(L"OK");
    button->SetBounds(300, 200, 60, 24);
    shown.Show();
    object = &shown.Form().AccessibleObject();
  }

  TLabel* Label(const wchar_t* text, int left, int top) {
    auto* label = new TLabel(&shown.Form());
    label->SetParent(&shown.Form());
    // Turned off before the bounds and caption are set, so the label keeps its 80 x 20 whatever
    // the text; the location test relies on the given position.
    label->SetAutoSize(false);
    label->SetBounds(left, top, 80, 20);
    label->SetCaption(text);
    return label;
  }

  // The form owns the controls, so the pointers below are only borrowed, and a test that deletes
  // one must not use it afterwards.
  ShownForm shown;
  TLabel* title = nullptr;
  TLabel* caption = nullptr;
  TLabel* hidden = nullptr;
  TEdit* box = nullptr;
  ActionControl* button = nullptr;
  TAccessibleObject* object = nullptr;
};

TEST_F(AccessibleForm, ListsTheShownChildrenWithARoleInReadingOrder) {
  LONG count = 0;
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  ASSERT_EQ(count, 4);
  // The caption comes before the box although its top is 50 and the box's is 48: they share a row,
  // and there the left edges 10 and 120 decide.
  struct Expected {
    long role;
    std::wstring name;
  } expected[] = {{ROLE_SYSTEM_STATICTEXT, L"Title"},
                  {ROLE_SYSTEM_STATICTEXT, L"Password"},
                  {ROLE_SYSTEM_TEXT, L"Password"},
                  {ROLE_SYSTEM_PUSHBUTTON, L"OK"}};
  for (LONG child = 1; child <= count; ++child) {
    SCOPED_TRACE(child);
    EXPECT_EQ(Role(*object, child), expected[child - 1].role);
    EXPECT_EQ(Name(*object, child), expected[child - 1].name);
  }
  EXPECT_EQ(Role(*object, CHILDID_SELF), ROLE_SYSTEM_CLIENT);

  IDispatch* child = nullptr;
  // With S_FALSE and no pointer, a client goes on asking the parent about the label, using its
  // child id.
  EXPECT_EQ(object->get_accChild(Id(1), &child), S_FALSE) << "a label is a simple element";
  EXPECT_EQ(child, nullptr);
  ASSERT_EQ(object->get_accChild(Id(3), &child), S_OK) << "the box is an object of its own";
  IAccessible* boxObject = nullptr;
  ASSERT_EQ(child->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&boxObject)), S_OK);
  // The same object that the control itself hands out, not a second one made for the request.
  EXPECT_EQ(boxObject, static_cast<IAccessible*>(&box->AccessibleObject()));
  IDispatch* parent = nullptr;
  ASSERT_EQ(boxObject->get_accParent(&parent), S_OK);
  EXPECT_EQ(parent, static_cast<IDispatch*>(object));
  // get_accParent, QueryInterface and get_accChild each handed out a reference, so each is
  // released once.
  parent->Release();
  boxObject->Release();
  child->Release();
  // Four children are listed, so 5 is past the end; the hidden label has no id while it isn't
  // shown.
  EXPECT_EQ(object->get_accChild(Id(5), &child), E_INVALIDARG);

  hidden->Show();
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 5) << "shown again, listed again";
}

TEST_F(AccessibleForm, TheBoxTellsItsTextUnlessItIsAPassword) {
  IAccessible& boxObject = box->AccessibleObject();
  box->SetText(L"typed");
  BSTR value = nullptr;
  ASSERT_EQ(boxObject.get_accValue(Id(CHILDID_SELF), &value), S_OK);
  EXPECT_STREQ(value, L"typed");
  SysFreeString(value);
  // Cleared after freeing, so that the next check can tell that a refused request wrote nothing.
  value = nullptr;

  box->SetPasswordChar(L'*');
  // With a password character set, the value is refused outright rather than given in masked form.
  EXPECT_EQ(boxObject.get_accValue(Id(CHILDID_SELF), &value), E_ACCESSDENIED);
  EXPECT_EQ(value, nullptr);
  EXPECT_NE(State(boxObject, CHILDID_SELF) & STATE_SYSTEM_PROTECTED, 0);
  EXPECT_EQ(object->get_accValue(Id(1), &value), DISP_E_MEMBERNOTFOUND) << "a label has no value";

  box->SetFocus();
  EXPECT_NE(State(boxObject, CHILDID_SELF) & STATE_SYSTEM_FOCUSED, 0);
  VARIANT focus;
  ASSERT_EQ(object->get_accFocus(&focus), S_OK);
  // The focused box has an object of its own, so the answer is an interface rather than a child
  // id. The variant holds a reference to it, which VariantClear releases.
  ASSERT_EQ(focus.vt, VT_DISPATCH);
  EXPECT_EQ(focus.pdispVal, static_cast<IDispatch*>(&boxObject));
  VariantClear(&focus);
}

// The request only posts the click: it happens from the message loop, and only if the
// control can still be clicked then.
TEST_F(AccessibleForm, TheDefaultActionClicksFromTheMessageLoop) {
  IAccessible& buttonObject = button->AccessibleObject();
  BSTR action = nullptr;
  ASSERT_EQ(buttonObject.get_accDefaultAction(Id(CHILDID_SELF), &action), S_OK);
  EXPECT_STREQ(action, L"Press");
  SysFreeString(action);

  // The button is last in reading order, hence id 4.
  ASSERT_EQ(object->accDoDefaultAction(Id(4)), S_OK) << "asked of the parent, by child id";
  EXPECT_EQ(button->Clicks, 0) << "not inside the request";
  Application->ProcessMessages();
  EXPECT_EQ(button->Clicks, 1);

  ASSERT_EQ(buttonObject.accDoDefaultAction(Id(CHILDID_SELF)), S_OK);
  // The request was accepted while the button was visible, and its click is still waiting; the
  // message loop then has to drop it.
  button->Hide();
  Application->ProcessMessages();
  EXPECT_EQ(button->Clicks, 1) << "hidden before the click came";
  EXPECT_EQ(buttonObject.accDoDefaultAction(Id(CHILDID_SELF)), E_FAIL);
  button->Show();
  button->SetEnabled(false);
  EXPECT_EQ(buttonObject.accDoDefaultAction(Id(CHILDID_SELF)), E_FAIL);
  EXPECT_NE(State(buttonObject, CHILDID_SELF) & STATE_SYSTEM_UNAVAILABLE, 0);
  // Runs the loop once more to show that the refused requests left no click behind.
  Application->ProcessMessages();
  EXPECT_EQ(button->Clicks, 1);

  EXPECT_EQ(object->accDoDefaultAction(Id(1)), DISP_E_MEMBERNOTFOUND) << "a label does nothing";
}

TEST_F(AccessibleForm, WhereThingsAreOnTheScreen) {
  LONG left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Id(2)), S_OK);
  // The client area's corner in screen coordinates. Child 2 is the caption, placed at (10, 50) in
  // the form, so its location must be this corner plus those offsets.
  POINT origin = {0, 0};
  ClientToScreen(shown.Form().Handle(), &origin);
  EXPECT_EQ(left, origin.x + 10);
  EXPECT_EQ(top, origin.y + 50);
  EXPECT_EQ(width, caption->Width());

  VARIANT hit;
  // A label has no object of its own, so the hit comes back as its child id.
  ASSERT_EQ(object->accHitTest(left + 2, top + 2, &hit), S_OK);
  EXPECT_EQ(hit.vt, VT_I4);
  EXPECT_EQ(hit.lVal, 2);
  // The box covers 120 to 219 across and 48 to 71 down, so (130, 55) falls inside it.
  ASSERT_EQ(object->accHitTest(origin.x + 130, origin.y + 55, &hit), S_OK);
  ASSERT_EQ(hit.vt, VT_DISPATCH) << "the box, above the bare control under it";
  EXPECT_EQ(hit.pdispVal, static_cast<IDispatch*>(&box->AccessibleObject()));
  VariantClear(&hit);

  HWND window = nullptr;
  ASSERT_EQ(box->AccessibleObject().GetWindow(&window), S_OK);
  EXPECT_EQ(window, box->Handle());
}

// A reader may hold an object longer than its control lives.
TEST_F(AccessibleForm, AFreedControlsObjectAnswersNothing) {
  IAccessible& boxObject = box->AccessibleObject();
  // Stands for the reference a reader would hold; it keeps the object alive after its control is
  // deleted, so the calls below still have something to ask.
  boxObject.AddRef();
  delete box;
  EXPECT_EQ(caption->FocusControl(), nullptr) << "the caption no longer names it";
  BSTR name = nullptr;
  EXPECT_EQ(boxObject.get_accName(Id(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(name, nullptr);
  boxObject.Release();
  LONG count = 0;
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  // The title, the caption and the button remain.
  EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace vcl
