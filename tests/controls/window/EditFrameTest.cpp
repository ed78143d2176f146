// The framed edit box: frame and edit placed, coloured and enabled together, with frame
// pictures written as PNG files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CImageEditBase.h"
#include "tests/controls/window/KitForm.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"

using namespace k3307;
using namespace k3307::test;

namespace {

constexpr int FrameWidth = 300;
constexpr int FrameHeight = 40;
const COLORREF FrameColor = RGB(128, 128, 128);
const COLORREF Centre = RGB(200, 100, 50);
const COLORREF DisabledCentre = RGB(10, 20, 30);

class EditFrameTest : public testing::Test {
 protected:
  // An opaque frame picture of one colour with another at its centre pixel.
  std::wstring FramePng(const std::wstring& name, COLORREF centre) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < FrameHeight; ++y)
      for (int x = 0; x < FrameWidth; ++x) {
        // The odd pixel is at (150, 20). It is the one place where the two colours differ, so a
        // test can tell whether the centre was read or some other part of the frame.
        COLORREF color = x == FrameWidth / 2 && y == FrameHeight / 2 ? centre : FrameColor;
        rgba.insert(rgba.end(), {GetRValue(color), GetGValue(color), GetBValue(color), 255});
      }
    std::wstring path = dir.File(name);
    WriteFileBytes(path, png::Rgba(FrameWidth, FrameHeight, rgba));
    return path;
  }
  CImageEditBase* MakeEdit() { return new CImageEditBase(&kit.Form()); }
  // Reads the centre pixel from the picture's memory and not from the screen, so it works while
  // the frame is hidden. It relies on 4 bytes per pixel, stored blue, green, red: column 150
  // starts at byte 600, and the bytes are swapped back for RGB.
  static COLORREF FramePixel(CImageEditBase& edit) {
    vcl::TBitmap& picture = edit.FrameImage()->Picture().Bitmap();
    const BYTE* pixel = picture.ScanLine(FrameHeight / 2) + 4 * (FrameWidth / 2);
    return RGB(pixel[2], pixel[1], pixel[0]);
  }

  // Declared before the form, so it is destroyed after it and outlives the controls that were
  // given its files.
  TempDir dir;
  KitForm kit;
};

TEST_F(EditFrameTest, TheEditSitsInsetInItsFrameAndMovesWithIt) {
  CImageEditBase* edit = MakeEdit();
  EXPECT_EQ(edit->Parent(), &kit.Form());
  EXPECT_FALSE(edit->Visible());
  EXPECT_EQ(edit->RealWidth(), edit->Width()) << "no frame yet";

  edit->SetupFrame(10, 8, L"", FramePng(L"frame.png", Centre));
  EXPECT_FALSE(edit->FrameImage()->Visible()) << "hidden like its edit";
  edit->SetRealVisible(true);
  edit->SetRealLeft(454);
  edit->SetRealTop(606);
  GsImage& frame = *edit->FrameImage();
  EXPECT_EQ((std::vector<int>{frame.Left(), frame.Top(), frame.Width(), frame.Height()}),
            (std::vector<int>{454, 606, FrameWidth, FrameHeight}));
  // The insets 10 and 8 move the edit to 454 + 10 = 464 and 606 + 8 = 614. Its size agrees with
  // the inset taken off both sides plus one pixel: 300 - 20 + 1 = 281 and 40 - 16 + 1 = 25.
  EXPECT_EQ((std::vector<int>{edit->Left(), edit->Top(), edit->Width(), edit->Height()}),
            (std::vector<int>{464, 614, 281, 25}));
  EXPECT_EQ(edit->RealWidth(), FrameWidth);
  EXPECT_EQ(edit->RealHeight(), FrameHeight);
  // The properties could be right while the window stayed behind, so its place on the screen is
  // checked too.
  RECT shown;
  GetWindowRect(edit->Handle(), &shown);
  EXPECT_EQ(shown.left - KitForm::Left, 464);
  EXPECT_EQ(shown.top - KitForm::Top, 614);
  EXPECT_TRUE(frame.Visible());

  // SetLeft moves the edit alone and leaves the remembered RealLeft at 454. Had the next call not
  // been ignored as unchanged, Left would be 464 again.
  edit->SetLeft(0);
  edit->SetRealLeft(454);
  EXPECT_EQ(edit->Left(), 0) << "the same RealLeft moves nothing";

  int controls = kit.Form().ControlCount();
  delete edit;
  EXPECT_EQ(kit.Form().ControlCount(), controls - 2) << "the frame goes with its edit";
}

TEST_F(EditFrameTest, TheBackgroundIsTheChosenColourOrElseTheFramesCentre) {
  struct Case {
    const char* name;
    bool choose;
    COLORREF expected;
  };
  for (const Case& c : {Case{"chosen white", true, RGB(255, 255, 255)}, Case{"none chosen", false, Centre}}) {
    SCOPED_TRACE(c.name);
    CImageEditBase* edit = MakeEdit();
    // The colour is chosen before SetupFrame, and the frame's centre must not replace it there.
    if (c.choose) edit->SetEnableCenterClr(RGB(255, 255, 255));
    edit->SetupFrame(10, 8, L"", FramePng(L"frame.png", Centre));
    EXPECT_EQ(static_cast<COLORREF>(edit->Color()), c.expected);
    delete edit;
  }
}

// Disabling shows the disabled picture and its centre colour when there is one, and
// otherwise only disables the edit.
TEST_F(EditFrameTest, DisablingChangesFrameAndColourOnlyWithADisabledPicture) {
  struct Case {
    const char* name;
    bool disabledPicture;
    COLORREF colour;
  };
  for (const Case& c : {Case{"with disabled picture", true, DisabledCentre}, Case{"without", false, Centre}}) {
    SCOPED_TRACE(c.name);
    CImageEditBase* edit = MakeEdit();
    // No file is written as none.png, so this case passes a path that leads to no picture.
    std::wstring disabled = c.disabledPicture ? FramePng(L"disabled.png", DisabledCentre) : dir.File(L"none.png");
    edit->SetupFrame(10, 8, disabled, FramePng(L"frame.png", Centre));
    edit->SetRealEnabled(false);
    EXPECT_EQ(static_cast<COLORREF>(edit->Color()), c.colour);
    // The centre pixel tells which picture is in the frame: without a disabled one it must still
    // be the normal picture's.
    EXPECT_EQ(FramePixel(*edit), c.colour);
    EXPECT_FALSE(IsWindowEnabled(edit->Handle()));
    EXPECT_FALSE(edit->RealEnabled());

    // Enabling has to bring back both the picture and the colour, also where disabling had
    // replaced them.
    edit->SetRealEnabled(true);
    EXPECT_EQ(static_cast<COLORREF>(edit->Color()), Centre);
    EXPECT_EQ(FramePixel(*edit), Centre);
    EXPECT_TRUE(IsWindowEnabled(edit->Handle()));
    delete edit;
  }
}

// The frame is painted by the form, the edit is a window above it: after the form paints
// again the edit shows its own colour, the frame only around it.
TEST_F(EditFrameTest, TheFrameNeverPaintsOverTheEdit) {
  CImageEditBase* edit = MakeEdit();
  edit->SetEnableCenterClr(RGB(255, 255, 255));
  edit->SetupFrame(10, 8, L"", FramePng(L"frame.png", Centre));
  edit->SetRealVisible(true);
  edit->SetRealLeft(100);
  edit->SetRealTop(50);
  // Repaints the form and its child windows before returning, so the frame gets its chance to
  // paint over the edit.
  RedrawWindow(kit.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  Pixels form = ReadWindow(kit.Handle());
  // The edit begins at (110, 58). The point (102, 52) lies in the inset and shows the frame, while
  // (112, 60) is just inside the edit. At (250, 70) is the frame's odd centre pixel, whose colour
  // would show if the frame had painted there.
  EXPECT_EQ(form.At(100 + 2, 50 + 2), FrameColor) << Hex(form.At(102, 52));
  EXPECT_EQ(form.At(100 + 150, 50 + 20), RGB(255, 255, 255)) << Hex(form.At(250, 70));
  EXPECT_EQ(form.At(100 + 12, 50 + 10), RGB(255, 255, 255)) << Hex(form.At(112, 60));
}

TEST_F(EditFrameTest, AnEditWithoutParentGetsNoFrameAndSaysSo) {
  // Set up before the call, so that it is listening when the message is written.
  DebugCapture debug;
  CImageEditBase edit(nullptr);
  edit.SetupFrame(10, 8, L"", FramePng(L"frame.png", Centre));
  EXPECT_EQ(edit.FrameImage(), nullptr);
  EXPECT_NE(debug.Text().find("[K3307] Edit frame not made: the edit box has no parent"), std::string::npos)
      << debug.Text();
}

}  // namespace
