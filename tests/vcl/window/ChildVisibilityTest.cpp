#include <gtest/gtest.h>
#include <windows.h>

#include "tests/vcl/ControlFixture.h"
#include "vcl/CustomControl.h"

namespace vcl {
namespace {

using test::ShownForm;

// A windowed control in one colour that counts the focus it loses.
class GreenControl : public TCustomControl {
 public:
  explicit GreenControl(TComponent* owner) : TCustomControl(owner) {}
  int Exits = 0;

 protected:
  void DoExit() override { ++Exits; }
  void Paint() override {
    Canvas().Brush().SetColor(RGB(0, 200, 0));
    Canvas().FillRect(ClientRect());
  }
};

// A page switch hides and shows windowed children in place: what a hidden one covered is
// the parent's again, a shown one paints itself, and the focus of a hidden one goes back
// to its parent, as ShowWindow gives it. The focus makes the form the active window, so
// this runs with the other desktop tests, one at a time.
TEST(WinControl, AHiddenWindowedChildUncoversItsParentAndGivesBackTheFocus) {
  ShownForm shown;
  auto* child = new GreenControl(&shown.Form());
  child->SetParent(&shown.Form());
  child->SetBounds(20, 20, 80, 40);
  shown.Show();
  SetForegroundWindow(shown.Form().Handle());
  child->SetFocus();
  ASSERT_EQ(GetFocus(), child->Handle());
  EXPECT_EQ(shown.PixelAt(50, 40), RGB(0, 200, 0));

  child->SetVisible(false);
  EXPECT_EQ(GetFocus(), shown.Form().Handle()) << "the parent has the focus";
  EXPECT_EQ(child->Exits, 1);
  shown.Paint();
  EXPECT_FALSE(IsWindowVisible(child->Handle()));
  EXPECT_EQ(shown.PixelAt(50, 40), RGB(10, 20, 30)) << "the form paints what the child covered";

  child->SetVisible(true);
  EXPECT_EQ(GetFocus(), shown.Form().Handle()) << "showing takes no focus";
  shown.Paint();
  EXPECT_TRUE(IsWindowVisible(child->Handle()));
  EXPECT_EQ(shown.PixelAt(50, 40), RGB(0, 200, 0)) << "the shown child paints itself";
}

}  // namespace
}  // namespace vcl
