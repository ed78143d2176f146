/*
 * Checks label sizing and drawing, the platform edit behind TEdit, and what happens when a
 * control's Paint throws. The controls live on a ShownForm; results are read from their
 * properties, from window messages or from pixels. The failing paint needs a second thread, since
 * the error box blocks the one that paints.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <thread>

#include "tests/support/DebugCapture.h"
#include "tests/support/Windows.h"
#include "tests/vcl/ControlFixture.h"
#include "vcl/CustomControl.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

namespace vcl {
namespace {

using test::ShownForm;

// Measures the font apart from any control, so the label's own arithmetic is compared with what
// the platform reports. The old font is selected back before the context is deleted.
int LineHeight(const TFont& font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font.Handle());
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return metrics.tmHeight;
}

TEST(Label, AutoSizeMeasuresTheWrappedTextAtTheLabelsWidth) {
  ShownForm shown;
  auto* label = new TLabel(&shown.Form());
  label->SetParent(&shown.Form());
  label->Font().SetHeight(22);
  label->SetWordWrap(true);
  // The height of 10 is only a start value; auto size must replace it with the line height at
  // once.
  label->SetBounds(10, 10, 120, 10);
  int line = LineHeight(label->Font());
  EXPECT_EQ(label->Height(), line) << "an empty caption measures one line";

  label->SetCaption(L"one two three four five six seven eight nine ten eleven twelve");
  EXPECT_GE(label->Height(), 3 * line) << "wrapped onto several lines";
  // The height is a whole number of lines, with no padding added.
  EXPECT_EQ(label->Height() % line, 0);
  EXPECT_EQ(label->Width(), 120) << "a wrapping label keeps its width";
  int tall = label->Height();
  // Changing only the width must measure again: the text now fits on one line, so the height
  // shrinks back.
  label->SetWidth(2000);
  EXPECT_EQ(label->Height(), line) << "wider, the same text fits one line";
  EXPECT_LT(label->Height(), tall);

  label->SetWordWrap(false);
  label->SetCaption(L"x");
  EXPECT_LT(label->Width(), 40) << "without wrapping the width follows the text";
}

TEST(Label, DrawsItsTextOnTheParentWhenTransparent) {
  ShownForm shown;
  auto* label = new TLabel(&shown.Form());
  label->SetParent(&shown.Form());
  label->SetTransparent(true);
  label->Font().SetHeight(40);
  label->Font().SetColor(RGB(255, 255, 255));
  label->SetBounds(10, 10, 200, 50);
  label->SetCaption(L"\x2588\x2588\x2588");  // full blocks: plenty of text pixels
  shown.Show();
  int text = 0, background = 0;
  // Every second pixel each way gives 100 x 25 = 2500 samples. Smoothed glyph edges match neither
  // colour and count for neither side, hence the low thresholds.
  for (int x = 10; x < 210; x += 2)
    for (int y = 10; y < 60; y += 2) {
      COLORREF pixel = shown.PixelAt(x, y);
      if (pixel == RGB(255, 255, 255)) ++text;
      if (pixel == RGB(10, 20, 30)) ++background;
    }
  EXPECT_GT(text, 20);
  EXPECT_GT(background, 20) << "the form shows through around the text";
}

TEST(Edit, ThePlatformsEditWithMaskColourAndKeyHandlers) {
  ShownForm shown;
  auto* edit = new TEdit(&shown.Form());
  edit->SetParent(&shown.Form());
  edit->SetBorderStyle(bsNone);
  edit->SetBounds(10, 10, 200, 30);
  edit->SetColor(RGB(250, 250, 250));
  edit->SetPasswordChar(L'\x25CF');
  edit->SetText(L"secret");
  int changes = 0;
  // Set after SetText, so the count covers typed characters only.
  edit->OnChange = [&](TComponent*) { ++changes; };
  edit->OnKeyPress = [](TComponent*, wchar_t& key) {
    if (key == L'!') key = 0;  // refused
  };
  shown.Show();
  HWND window = edit->Handle();

  wchar_t className[32] = {};
  GetClassNameW(window, className, 32);
  EXPECT_STREQ(className, L"TEdit");
  EXPECT_EQ(SendMessageW(window, EM_GETPASSWORDCHAR, 0, 0), 0x25CF);
  EXPECT_FALSE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

  SetFocus(window);
  // "secret" has six characters, so this puts the caret at its end and the 7 is appended.
  SendMessageW(window, EM_SETSEL, 6, 6);
  SendMessageW(window, WM_CHAR, L'!', 0);
  SendMessageW(window, WM_CHAR, L'7', 0);
  EXPECT_EQ(edit->Text(), L"secret7") << "the handler that cleared the key kept it out";
  // One and not two: the refused character changed no text.
  EXPECT_EQ(changes, 1);
  shown.Paint();
  // The edit spans 10 to 210 across and 10 to 40 down; this point is near its lower right corner,
  // away from the text.
  EXPECT_EQ(shown.PixelAt(205, 35), RGB(250, 250, 250)) << "its colour comes through WM_CTLCOLOREDIT";
}

// Moved to another parent, the edit gets a new window, with what the user typed in it.
TEST(Edit, TypedTextGoesWithItToAnotherParent) {
  ShownForm first, second;
  auto* edit = new TEdit(&first.Form());
  edit->SetParent(&first.Form());
  first.Show();
  second.Show();
  // These characters go into the window without SetText, so the control has to fetch them from the
  // old window before that one is destroyed.
  for (wchar_t c : std::wstring(L"typed")) SendMessageW(edit->Handle(), WM_CHAR, c, 0);
  edit->SetParent(&second.Form());
  EXPECT_EQ(GetParent(edit->Handle()), second.Form().Handle());
  wchar_t text[32] = {};
  GetWindowTextW(edit->Handle(), text, 32);
  EXPECT_STREQ(text, L"typed");
  EXPECT_EQ(edit->Text(), L"typed");
}

class FailingControl : public TCustomControl {
 public:
  explicit FailingControl(TComponent* owner) : TCustomControl(owner) {}
  int Paints = 0;

 protected:
  void Paint() override {
    // Counted before the throw, so failed attempts are included.
    ++Paints;
    throw EInvalidGraphic(L"broken picture");
  }
};

// The display of a failed paint uncovers the window, which paints again and fails again:
// only the first failure is shown.
TEST(WinControl, AFailingPaintIsShownOnceNotInALoop) {
  ShownForm shown;
  auto* control = new FailingControl(&shown.Form());
  control->SetParent(&shown.Form());
  control->SetBounds(0, 0, 100, 100);
  std::wstring title = Application->Title();
  k3307::test::DebugCapture debug;
  std::set<HWND> boxes;
  // Each round waits up to 3 seconds for a box it has not seen, closes it and waits until it is
  // gone. With one box the second round times out and the thread ends; a further box would be
  // closed too, so the test fails on the count and does not hang.
  std::thread closer([&] {
    for (int round = 0; round < 3; ++round) {
      HWND box = nullptr;
      auto newBox = [&] {
        box = k3307::test::OwnDialogBox(title.c_str());
        // The box just closed can still be found for a moment; remembering its handle keeps it
        // from being counted as new.
        return box && !boxes.count(box);
      };
      if (!k3307::test::WaitUntil(newBox, 3000)) return;
      boxes.insert(box);
      PostMessageW(box, WM_COMMAND, IDOK, 0);
      k3307::test::WaitUntil([&] { return !IsWindow(box); }, 10000);
    }
  });
  shown.Show();
  // Three more failing paints after the first one, each of which must pass without a box.
  for (int i = 0; i < 3; ++i) {
    control->Invalidate();
    shown.Paint();
  }
  // The thread fills boxes, so it has to finish before the set is read.
  closer.join();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_GE(control->Paints, 3);
  // The later failures go to the debugger output, as the program's own lines.
  EXPECT_NE(debug.Text().find(" paint of "), std::string::npos) << debug.Text();
  for (const std::string& line : debug.Lines()) {
    if (line.find(" paint of ") == std::string::npos) continue;
    EXPECT_EQ(line.rfind("[K3307] paint of ", 0), 0u) << line;
  }
  EXPECT_NE(debug.Text().find("failed again: broken picture"), std::string::npos) << debug.Text();
}

}  // namespace
}  // namespace vcl
