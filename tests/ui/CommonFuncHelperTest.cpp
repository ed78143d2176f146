/*
 * Tests that CommonFuncHelper creates radio buttons and images with the right owner, place, style
 * and pictures, and how it reports pictures that cannot be read. Each test gets a fixture with its
 * own temporary folder, page and background; it writes small PNG files there, passes their paths
 * to the helper and checks the control handed back through a pointer reference. Pixel colours tell
 * which file ended up in which state.
 */
#include <gtest/gtest.h>

#include "controls/GsImage.h"
#include "controls/GsRadioButton.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/SkinFiles.h"
#include "ui/CommonFuncHelper.h"
#include "vcl/Exceptions.h"
#include "vcl/Form.h"

using namespace k3307;
using test::Rgba;

namespace {

// The colours all differ, so a picture loaded into the wrong state shows up as a wrong pixel.
constexpr Rgba UncheckedNormal = {10, 20, 30, 255};
constexpr Rgba UncheckedHover = {40, 50, 60, 255};
constexpr Rgba CheckedNormal = {70, 80, 90, 255};
constexpr Rgba UncheckedDisabled = {100, 110, 120, 255};
// Half transparent, unlike the others, so the comparisons also cover an alpha value below 255.
constexpr Rgba CheckedDisabled = {130, 140, 150, 128};

class CommonFuncHelperTest : public testing::Test {
 protected:
  std::wstring Picture(const wchar_t* name, Rgba color, int width = 30, int height = 20) {
    test::WriteFileBytes(FDir.File(name), test::SolidPng(width, height, color));
    return FDir.File(name);
  }
  std::wstring Broken(const wchar_t* name) {
    test::WriteFileBytes(FDir.File(name), "\x89PNG\r\n\x1a\n\0\0\0\rIHDR");
    return FDir.File(name);
  }

  // Every picture but the checked hovered one, which falls back.
  RadioImagePaths Images() {
    return {Picture(L"un.png", UncheckedNormal), Picture(L"uh.png", UncheckedHover),
            Picture(L"cn.png", CheckedNormal),   L"",
            Picture(L"ud.png", UncheckedDisabled), Picture(L"cd.png", CheckedDisabled)};
  }

  // Declared before FPage, so the folder and its pictures are removed only after the page is
  // destroyed.
  test::TempDir FDir;
  vcl::TForm FPage{nullptr};
  vcl::TBitmap FBackground{800, 600, vcl::pf24bit};
};

TEST_F(CommonFuncHelperTest, ARadioButtonWithItsPicturesAndStyle) {
  GsRadioButton* radio = nullptr;
  CommonFuncHelper::GetInstance().CreateRadioButton(&FPage, &FBackground, radio, 50, 60, Images(), L"Wi-Fi",
                                                    L"the base PC's network", 3);
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->Owner(), &FPage);
  EXPECT_EQ(radio->Parent(), &FPage);
  EXPECT_EQ(radio->Left(), 50);
  EXPECT_EQ(radio->Top(), 60);
  EXPECT_EQ(radio->Width(), 30);
  EXPECT_EQ(radio->Height(), 20);
  EXPECT_EQ(radio->GroupIndex(), 3);
  EXPECT_EQ(radio->InputBkgnd(), &FBackground);
  EXPECT_EQ(radio->Caption(), L"Wi-Fi");
  EXPECT_EQ(radio->Hint(), L"the base PC's network");
  EXPECT_TRUE(radio->ShowHint());
  EXPECT_TRUE(radio->Visible());
  EXPECT_FALSE(radio->Checked());
  // The style has to reach both the control's own font and the one the text effect uses for the
  // unchecked raised state.
  for (const vcl::TFont* font : {&radio->Font(), &radio->TextEffect().Unchecked().Raised().Font()}) {
    EXPECT_EQ(font->Name(), L"Verdana");
    EXPECT_EQ(font->Height(), 15);
    EXPECT_EQ(font->Color(), 0xD2D2D2);
  }

  GsRadioButtonAppearance& looks = radio->Appearance();
  struct Case {
    const char* label;
    vcl::TBitmap& bitmap;
    const Rgba* color;  // nullptr: nothing loaded
  };
  // Six paths serve more than six states: sunken shows the hovered picture, so the empty checked
  // hovered path leaves both checked hovered and checked sunken empty. No path is given for
  // focused, which stays empty as well.
  const Case cases[] = {
      {"unchecked raised", looks.Unchecked().Raised(), &UncheckedNormal},
      {"unchecked hovered", looks.Unchecked().Hovered(), &UncheckedHover},
      {"unchecked sunken", looks.Unchecked().Sunken(), &UncheckedHover},
      {"unchecked disabled", looks.Unchecked().Disabled(), &UncheckedDisabled},
      {"checked raised", looks.Checked().Raised(), &CheckedNormal},
      {"checked hovered", looks.Checked().Hovered(), nullptr},
      {"checked sunken", looks.Checked().Sunken(), nullptr},
      {"checked disabled", looks.Checked().Disabled(), &CheckedDisabled},
      {"unchecked focused", looks.Unchecked().Focused(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.color) {
      EXPECT_TRUE(c.bitmap.Empty());
      continue;
    }
    ASSERT_FALSE(c.bitmap.Empty());
    // Pixel (29, 19) is the last one of a 30 by 20 picture, so a match shows that the picture was
    // loaded to its far corner.
    EXPECT_EQ(test::PixelAt(c.bitmap, 29, 19), *c.color);
  }

  // Checked and hovered without a picture of its own: the checked normal one.
  int used = -1;
  // The empty bitmap checked above is only the stored state; GetBitmap applies the fallback and
  // reports in `used` the index it took. Starting from -1 makes an untouched output visible.
  vcl::TBitmap& shown = looks.GetBitmap(true, gsHovered, used);
  EXPECT_EQ(used, GsCheckedOffset + gsRaised);
  EXPECT_EQ(test::PixelAt(shown, 0, 0), CheckedNormal);
}

TEST_F(CommonFuncHelperTest, AnImageTakesThePicturesSize) {
  GsImage* image = nullptr;
  // 64 by 64 differs from the fixture's default of 30 by 20, and no size is passed to the helper,
  // so the size checked below must come from the file.
  CommonFuncHelper::GetInstance().CreateImage(&FPage, image, Picture(L"page.png", CheckedDisabled, 64, 64), 7, 9);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Owner(), &FPage);
  EXPECT_EQ(image->Parent(), &FPage);
  EXPECT_EQ(image->Left(), 7);
  EXPECT_EQ(image->Top(), 9);
  EXPECT_EQ(image->Width(), 64);
  EXPECT_EQ(image->Height(), 64);
  EXPECT_TRUE(image->AutoSize());
  EXPECT_FALSE(image->AlphaChannel());
  EXPECT_EQ(test::PixelAt(image->Picture().Bitmap(), 63, 63), CheckedDisabled);
}

// A page made but never shown costs no decoding: the picture is decoded at the first use
// of its pixels, and image data that is sound as chunks but does not decode raises there,
// naming the file.
TEST_F(CommonFuncHelperTest, APictureIsDecodedAtTheFirstUseOfItsPixels) {
  test::WriteFileBytes(FDir.File(L"cut.png"), test::png::UndecodableData(64, 48));
  GsImage* image = nullptr;
  GsImage* cut = nullptr;
  CommonFuncHelper::GetInstance().CreateImage(&FPage, image, Picture(L"whole.png", UncheckedHover, 64, 48), 0, 0);
  CommonFuncHelper::GetInstance().CreateImage(&FPage, cut, FDir.File(L"cut.png"), 0, 0);
  // Must come before the first PixelAt, which decodes the picture and ends the deferred state.
  EXPECT_TRUE(image->Picture().Bitmap().Deferred());
  // The size is known although the image data cannot be decoded: it stands in the PNG header,
  // which is sound here.
  EXPECT_EQ(cut->Width(), 64);
  EXPECT_EQ(cut->Height(), 48);

  // This first access to the pixels triggers the decode, after which Deferred() is false.
  EXPECT_EQ(test::PixelAt(image->Picture().Bitmap(), 63, 47), UncheckedHover);
  EXPECT_FALSE(image->Picture().Bitmap().Deferred());
  // Handle() needs the pixels and so forces the decode. ADD_FAILURE is reached only if nothing was
  // thrown.
  try {
    (void)cut->Picture().Bitmap().Handle();
    ADD_FAILURE() << "no error for the cut picture";
  } catch (const vcl::EFOpenError& error) {
    EXPECT_NE(error.Message().find(FDir.File(L"cut.png")), std::wstring::npos);
  }
  EXPECT_TRUE(cut->Picture().Bitmap().Empty()) << "nothing to draw afterwards, and no second error";
  // This second call stands outside a try block: the failed decode is not repeated, and Handle()
  // returns null without raising.
  EXPECT_EQ(cut->Picture().Bitmap().Handle(), nullptr);
}

// Radio pictures are small and decoded as they load: one whose image data does not decode
// raises there too. A page picture of that kind waits for its first use (above).
TEST_F(CommonFuncHelperTest, APictureThatCannotBeReadRaisesWithTheControlInPlace) {
  test::WriteFileBytes(FDir.File(L"undecodable.png"), test::png::UndecodableData(30, 20));
  struct Case {
    const char* label;
    std::wstring path;
    bool imageRaises;
  };
  // The third file has sound chunks, so CreateImage accepts it and would fail only at the first
  // use of its pixels. The radio button must raise for all three.
  const Case cases[] = {
      {"missing", FDir.File(L"missing.png"), true},
      {"not a picture", Broken(L"broken.png"), true},
      {"image data that does not decode", FDir.File(L"undecodable.png"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GsImage* image = nullptr;
    try {
      CommonFuncHelper::GetInstance().CreateImage(&FPage, image, c.path, 7, 9);
      // Reached only when nothing was thrown, so it fails for a case that should raise; the catch
      // block checks the opposite.
      EXPECT_FALSE(c.imageRaises) << "no error for the image";
    } catch (const vcl::EFOpenError& error) {
      EXPECT_TRUE(c.imageRaises);
      EXPECT_NE(error.Message().find(L"\"" + c.path + L"\""), std::wstring::npos);
    }
    // The helper sets the pointer and places the control before it loads the picture, so the
    // caller has a usable control even after an exception.
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Parent(), &FPage);
    EXPECT_EQ(image->Left(), 7);
    EXPECT_EQ(image->Top(), 9);

    RadioImagePaths images = Images();
    // Only the checked normal picture is replaced. The others stay valid, so the error has to name
    // this path, and the states filled so far show where loading stopped.
    images.checkedNormal = c.path;
    GsRadioButton* radio = nullptr;
    try {
      CommonFuncHelper::GetInstance().CreateRadioButton(&FPage, &FBackground, radio, 50, 60, images, L"x",
                                                        std::nullopt, 1);
      ADD_FAILURE() << "no error for the radio button";
    } catch (const vcl::EFOpenError& error) {
      EXPECT_NE(error.Message().find(L"\"" + c.path + L"\""), std::wstring::npos);
    }
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->Parent(), &FPage);
    EXPECT_EQ(radio->Left(), 50);
    EXPECT_EQ(radio->Top(), 60);
    // The pictures before the broken one are there, those after it are not.
    EXPECT_FALSE(radio->Appearance().Unchecked().Sunken().Empty());
    // Loading stops at the first error: the unchecked sunken state was already filled, while the
    // checked raised one failed and the unchecked disabled one, which comes later, was never
    // reached.
    EXPECT_TRUE(radio->Appearance().Checked().Raised().Empty());
    EXPECT_TRUE(radio->Appearance().Unchecked().Disabled().Empty());
  }
}

}  // namespace
