/*
 * Puts windowed and graphic controls on a ShownForm and checks window state, input order, focus,
 * fonts and painted pixels. Probe logs the hooks it hears in Heard and Swatch counts its Paints,
 * so a test acts and then compares the log, the count or a pixel read from the form. Input is
 * either sent straight to a window procedure or posted and run through
 * Application->ProcessMessages, which matters for Tab. A control gets its owner from the
 * constructor but its place on the form from SetParent, and the form must be shown before pixels
 * are read.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/vcl/ControlFixture.h"
#include "vcl/CustomControl.h"
#include "vcl/Edit.h"
#include "vcl/GraphicControl.h"
#include "vcl/Label.h"

namespace vcl {
namespace {

using test::ShownForm;

// A windowed control that records the input hooks it hears, in order.
class Probe : public TCustomControl {
 public:
  explicit Probe(TComponent* owner) : TCustomControl(owner) {}
  std::vector<std::string> Heard;

  const wchar_t* ClassName() const override { return L"TProbe"; }
  void MouseDown(TMouseButton, TShiftState, int x, int y) override { Heard.push_back("down " + Point(x, y)); }
  void MouseUp(TMouseButton, TShiftState, int x, int y) override { Heard.push_back("up " + Point(x, y)); }
  void Click() override { Heard.push_back("click"); }
  // The key is logged first and then passed on, so the inherited handling still runs.
  void KeyDown(WORD& key, TShiftState shift) override {
    Heard.push_back("keydown " + std::to_string(key));
    TCustomControl::KeyDown(key, shift);
  }
  void DoEnter() override { Heard.push_back("enter"); }
  void DoExit() override { Heard.push_back("exit"); }

 protected:
  // Logged before the inherited Dispatch, so the entry stands ahead of anything that handling the
  // message sets off.
  void Dispatch(TMessage& message) override {
    if (message.Msg == WM_CAPTURECHANGED) Heard.push_back("capture lost");
    TCustomControl::Dispatch(message);
  }
  void Paint() override {
    Canvas().Brush().SetColor(RGB(0, 200, 0));
    Canvas().FillRect(ClientRect());
  }

 private:
  static std::string Point(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};

// A graphic control that fills itself with one colour.
class Swatch : public TGraphicControl {
 public:
  Swatch(TComponent* owner, COLORREF color) : TGraphicControl(owner), FFill(color) {}
  // Counts since construction, including the paints of the first Show; a test that wants one
  // repaint alone sets it back to 0.
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    Canvas().Brush().SetColor(static_cast<TColor>(FFill));
    // Wider than the control: the parent's clip keeps it inside its bounds.
    Canvas().FillRect({-50, -50, Width() + 50, Height() + 50});
  }

 private:
  COLORREF FFill;
};

// Packs client coordinates the way mouse messages carry them: x in the low word, y in the high
// word.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

TEST(WinControl, TheWindowIsMadeFromTheFieldsHeldUntilThenAndFollowsThem) {
  ShownForm shown;
  // The form given here is only the owner. Without a parent the control has nowhere to make a
  // window, so the setters below can only store their values.
  auto* probe = new Probe(&shown.Form());
  probe->SetBounds(30, 40, 50, 20);
  probe->SetCaption(L"Next");
  probe->SetEnabled(false);
  EXPECT_FALSE(probe->HandleAllocated()) << "no parent yet, no window";
  probe->SetParent(&shown.Form());
  shown.Show();
  HWND window = probe->Handle();
  EXPECT_EQ(GetParent(window), shown.Form().Handle());
  EXPECT_EQ(FindWindowExW(shown.Form().Handle(), nullptr, nullptr, L"Next"), window)
      << "a windowed control's caption is its window text";
  EXPECT_FALSE(IsWindowEnabled(window));
  RECT bounds;
  GetWindowRect(window, &bounds);
  EXPECT_EQ(bounds.right - bounds.left, 50);
  EXPECT_EQ(bounds.bottom - bounds.top, 20);

  // From here on the window exists, so each setter has to change it at once and not just the
  // stored field.
  probe->SetCaption(L"Weiter");
  probe->SetEnabled(true);
  probe->SetVisible(false);
  wchar_t text[32] = {};
  GetWindowTextW(window, text, 32);
  EXPECT_STREQ(text, L"Weiter");
  EXPECT_TRUE(IsWindowEnabled(window));
  EXPECT_FALSE(IsWindowVisible(window));
  // Hiding does not take the control off its parent: it still counts and is still found at index
  // 0.
  EXPECT_EQ(shown.Form().ControlCount(), 1);
  EXPECT_EQ(shown.Form().Controls(0), probe);
}

TEST(WinControl, PressAndReleaseOverTheControlIsOneClickAfterTheCaptureIsGiven) {
  ShownForm shown;
  auto* probe = new Probe(&shown.Form());
  probe->SetParent(&shown.Form());
  probe->SetBounds(10, 10, 100, 40);
  shown.Show();
  HWND window = probe->Handle();

  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 6));
  EXPECT_EQ(GetCapture(), window) << "the control keeps the mouse while the button is held";
  SendMessageW(window, WM_LBUTTONUP, 0, At(7, 8));
  // The release gives up the capture first, and Windows reports that synchronously, so "capture
  // lost" comes before the click. Click in turn is called before MouseUp.
  EXPECT_EQ(probe->Heard, (std::vector<std::string>{"down 5,6", "capture lost", "click", "up 7,8"}));

  probe->Heard.clear();
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 6));
  // The control is 100 wide, so x = 150 is outside it. MouseUp is still heard, with the
  // coordinates as they came, but Click is left out.
  SendMessageW(window, WM_LBUTTONUP, 0, At(150, 6));
  EXPECT_EQ(probe->Heard, (std::vector<std::string>{"down 5,6", "capture lost", "up 150,6"}))
      << "released outside: no click";

  probe->Heard.clear();
  SendMessageW(window, WM_LBUTTONUP, 0, At(5, 6));
  EXPECT_EQ(probe->Heard, (std::vector<std::string>{"up 5,6"})) << "no press on the control: no click";
}

TEST(WinControl, KeysFocusAndTabGoToTheirControls) {
  ShownForm shown;
  auto* first = new Probe(&shown.Form());
  auto* skipped = new Probe(&shown.Form());
  auto* second = new TEdit(&shown.Form());
  // The order of SetParent calls gives the tab order: first 0, skipped 1, second 2. The element
  // type is spelled out because the three pointers differ in class.
  for (TWinControl* control : std::vector<TWinControl*>{first, skipped, second}) control->SetParent(&shown.Form());
  first->SetTabStop(true);
  first->SetBounds(0, 0, 50, 20);
  skipped->SetBounds(0, 30, 50, 20);
  second->SetBounds(0, 60, 100, 20);
  shown.Show();
  SetForegroundWindow(shown.Form().Handle());

  first->SetFocus();
  EXPECT_TRUE(first->Focused());
  // Sent directly to the window, this key bypasses the application's loop and goes straight to
  // KeyDown; VK_SPACE is 32.
  SendMessageW(first->Handle(), WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(first->Heard, (std::vector<std::string>{"enter", "keydown 32"}));

  // Tab through the application's loop, as the keyboard would: the edit (a tab stop by
  // default) is next, the control that is no tab stop is passed over, and it wraps.
  PostMessageW(first->Handle(), WM_KEYDOWN, VK_TAB, 0);
  // Only this loop turns Tab into a move of focus. It must run before the checks, because a posted
  // message does nothing until it is fetched.
  Application->ProcessMessages();
  EXPECT_TRUE(second->Focused());
  EXPECT_EQ(first->Heard.back(), "exit") << "Tab itself never reaches the control";
  PostMessageW(second->Handle(), WM_KEYDOWN, VK_TAB, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(first->Focused());
  EXPECT_TRUE(skipped->Heard.empty());

  // Moving the edit from 2 to 0 pushes the others back by one, so first goes from 0 to 1.
  second->SetTabOrder(0);
  EXPECT_EQ(second->TabOrder(), 0);
  EXPECT_EQ(first->TabOrder(), 1);
}

TEST(WinControl, ChildrenTakeTheParentsFontUntilTheyChangeTheirOwn) {
  ShownForm shown;
  auto* edit = new TEdit(&shown.Form());
  auto* own = new TEdit(&shown.Form());
  edit->SetParent(&shown.Form());
  own->SetParent(&shown.Form());
  // Changing the control's own font is enough to switch ParentFont off; no separate call is made.
  own->Font().SetHeight(-30);
  EXPECT_FALSE(own->ParentFont());

  // Both changes come after the edits got their parent, so they have to be passed down to children
  // already there.
  shown.Form().Font().SetName(L"Verdana");
  shown.Form().Font().SetHeight(-20);
  EXPECT_TRUE(edit->ParentFont());
  EXPECT_EQ(edit->Font().Name(), L"Verdana");
  EXPECT_EQ(edit->Font().Height(), -20);
  EXPECT_EQ(own->Font().Height(), -30);
  // Asking for the edit's handle makes its window even though the form was never shown, and that
  // window must already hold the font.
  auto sent = reinterpret_cast<HFONT>(SendMessageW(edit->Handle(), WM_GETFONT, 0, 0));
  EXPECT_EQ(sent, edit->Font().Handle()) << "the window draws with the control's font";
}

// Pixel facts of one double-buffered paint: the form's colour, graphic controls in
// creation order each clipped to its bounds, and windowed children never painted over.
TEST(WinControl, GraphicControlsPaintInCreationOrderClippedAndUnderWindowedChildren) {
  ShownForm shown;
  TForm& form = shown.Form();
  // The edit is created between the swatches on purpose: painting order alone would let the later
  // swatch cover it.
  auto* below = new Swatch(&form, RGB(200, 0, 0));
  auto* edit = new TEdit(&form);
  auto* above = new Swatch(&form, RGB(0, 0, 200));
  below->SetParent(&form);
  edit->SetParent(&form);
  above->SetParent(&form);
  below->SetBounds(20, 20, 100, 100);
  above->SetBounds(60, 60, 100, 100);
  edit->SetBorderStyle(bsNone);
  edit->SetColor(RGB(255, 255, 0));
  edit->SetBounds(70, 70, 60, 20);  // over both swatches
  shown.Show();
  // Show has painted already; invalidating the whole form makes the next Paint draw all layers
  // again in one pass.
  form.Invalidate();
  shown.Paint();

  EXPECT_EQ(shown.PixelAt(5, 5), RGB(10, 20, 30)) << "the form's colour";
  EXPECT_EQ(shown.PixelAt(30, 30), RGB(200, 0, 0));
  EXPECT_EQ(shown.PixelAt(65, 65), RGB(0, 0, 200)) << "the later control paints over the earlier";
  // The upper swatch ends at 60 + 100 = 160, but its fill runs on to 60 + 150 = 210. Pixel 165
  // lies in that overshoot, so only the clip keeps the form's colour there.
  EXPECT_EQ(shown.PixelAt(165, 165), RGB(10, 20, 30)) << "clipped to its bounds";
  EXPECT_EQ(shown.PixelAt(100, 85), RGB(255, 255, 0)) << "the edit box is never painted over";

  // No Invalidate follows, so Hide itself must mark the area. Pixel 150 was in the upper swatch
  // only, as the lower one ends at 120, which leaves the form's colour to show.
  above->Hide();
  shown.Paint();
  EXPECT_EQ(shown.PixelAt(150, 150), RGB(10, 20, 30)) << "a hidden control uncovers its area";
  EXPECT_EQ(shown.PixelAt(100, 85), RGB(255, 255, 0));
}

TEST(WinControl, AGraphicControlWhollyUnderALaterOpaqueOneIsNotPainted) {
  // The lower swatch covers 20 to 120 both ways. A cover from 10 to 130 encloses it, one from 40
  // to 160 leaves its top left corner free. Pixel 25 tells these apart, while pixel 50 is under
  // every cover. Skipping the lower paint is right only when the cover both encloses it and
  // declares csOpaque; the third case looks the same on screen and differs only in the count.
  struct Case {
    const char* name;
    bool opaque;
    RECT cover;
    bool belowPainted;
    COLORREF cornerOfBelow;
  } cases[] = {
      {"opaque, over all of it", true, {10, 10, 130, 130}, false, RGB(0, 0, 200)},
      {"opaque, over part of it", true, {40, 40, 160, 160}, true, RGB(200, 0, 0)},
      {"not opaque, over all of it", false, {10, 10, 130, 130}, true, RGB(0, 0, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm shown;
    TForm& form = shown.Form();
    auto* below = new Swatch(&form, RGB(200, 0, 0));
    auto* cover = new Swatch(&form, RGB(0, 0, 200));
    below->SetParent(&form);
    cover->SetParent(&form);
    below->SetBounds(20, 20, 100, 100);
    // The case holds edges but SetBounds wants a size: 130 - 10 gives 120.
    cover->SetBounds(c.cover.left, c.cover.top, c.cover.right - c.cover.left, c.cover.bottom - c.cover.top);
    if (c.opaque) cover->SetControlStyle(cover->ControlStyle() | csOpaque);
    shown.Show();
    // The first Show has painted the swatch already, so the count restarts to cover the next paint
    // alone.
    below->Paints = 0;
    form.Invalidate();
    shown.Paint();
    EXPECT_EQ(below->Paints > 0, c.belowPainted);
    EXPECT_EQ(shown.PixelAt(50, 50), RGB(0, 0, 200)) << "the later control shows";
    EXPECT_EQ(shown.PixelAt(25, 25), c.cornerOfBelow);
  }
}

// A graphic control's pixels are its parent's: once it is freed the parent paints that
// place again.
TEST(WinControl, AFreedGraphicControlLeavesNothingOnItsParent) {
  ShownForm shown;
  auto* label = new TLabel(&shown.Form());
  label->SetParent(&shown.Form());
  label->Font().SetHeight(30);
  label->Font().SetColor(RGB(255, 255, 255));
  // Solid glyphs make sure the middle of the label is text and not a gap showing the form, which
  // the "shown before" check relies on.
  label->SetCaption(L"\x2588\x2588");  // full blocks
  label->SetLeft(10);
  auto* swatch = new Swatch(&shown.Form(), RGB(200, 0, 0));
  swatch->SetParent(&shown.Form());
  swatch->SetBounds(200, 10, 40, 40);
  shown.Show();
  HWND form = shown.Form().Handle();
  struct Case {
    const char* label;
    TControl* control;
  };
  for (const Case& c : {Case{"label", label}, Case{"picture", swatch}}) {
    SCOPED_TRACE(c.label);
    TControl* control = c.control;
    // Taken by value before the delete, since the control cannot be asked afterwards.
    RECT bounds = control->BoundsRect();
    POINT middle = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    ASSERT_NE(shown.PixelAt(middle.x, middle.y), RGB(10, 20, 30)) << "shown before";
    // Empties the update region, so whatever GetUpdateRect reports below was added by the delete
    // alone.
    ValidateRect(form, nullptr);
    // Owner and parent both outlive the control, so its destructor has to detach it from them as
    // well as invalidate its place; the form paints again right after.
    delete control;
    RECT update = {};
    GetUpdateRect(form, &update, FALSE);
    // Exactly the old bounds: a larger area would mean needless repainting, a smaller one would
    // leave stale pixels.
    EXPECT_TRUE(EqualRect(&update, &bounds));
    shown.Paint();
    EXPECT_EQ(shown.PixelAt(middle.x, middle.y), RGB(10, 20, 30));
  }
}

}  // namespace
}  // namespace vcl
