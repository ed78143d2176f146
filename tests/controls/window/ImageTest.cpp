// The image control on a form: blended and opaque pictures, read back from the form.
#include <gtest/gtest.h>

#include <string>

#include "tests/controls/window/KitForm.h"
#include "controls/GsImage.h"

using namespace k3307;
using namespace k3307::test;

namespace {

constexpr int ImageLeft = 50;
constexpr int ImageTop = 40;
const COLORREF FormColor = KitForm::Color;

class ImageTest : public testing::Test {
 protected:
  ImageTest() {
    image = new GsImage(&kit.Form());
    image->SetParent(&kit.Form());
  }

  COLORREF ShownAt(int x, int y) {
    RedrawWindow(kit.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    return ReadWindow(kit.Handle()).At(ImageLeft + x, ImageTop + y);
  }

  KitForm kit;
  GsImage* image = nullptr;
};

// Four 4 x 4 quadrants: red, green / blue, white.
std::unique_ptr<vcl::TBitmap> Quadrants(vcl::TPixelFormat format, BYTE alpha) {
  auto bitmap = std::make_unique<vcl::TBitmap>(8, 8, format);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      COLORREF color = y < 4 ? (x < 4 ? RGB(255, 0, 0) : RGB(0, 255, 0)) : (x < 4 ? RGB(0, 0, 255) : RGB(255, 255, 255));
      SetPixelRgba(*bitmap, x, y, color, alpha);
    }
  return bitmap;
}

// A 32-bit picture with AlphaChannel is blended pixel for pixel and cut at the control;
// every other picture is stretched over the control and drawn opaque.
TEST_F(ImageTest, AlphaPicturesAreBlendedAndCutOthersAreStretchedOpaque) {
  struct Case {
    const char* name;
    vcl::TPixelFormat format;
    bool alphaChannel;
    COLORREF topLeft, bottomRight;  // at (1, 1) and (14, 14) of a 16 x 16 control
    BYTE alpha = 128;
  };
  const COLORREF half = Blend(RGB(255, 0, 0), 128, 255, FormColor);
  const Case cases[] = {
      {"32-bit with alpha channel", vcl::pf32bit, true, half, FormColor},
      {"24-bit with alpha channel", vcl::pf24bit, true, RGB(255, 0, 0), RGB(255, 255, 255)},
      {"32-bit without alpha channel", vcl::pf32bit, false, RGB(255, 0, 0), RGB(255, 255, 255)},
      {"32-bit, every pixel opaque, with alpha channel", vcl::pf32bit, true, RGB(255, 0, 0), FormColor, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->SetAlphaChannel(c.alphaChannel);
    image->Picture().Bitmap().Assign(*Quadrants(c.format, c.alpha));
    image->SetBounds(ImageLeft, ImageTop, 16, 16);
    COLORREF topLeft = ShownAt(1, 1), bottomRight = ShownAt(14, 14);
    EXPECT_TRUE(Near(topLeft, c.topLeft)) << Hex(topLeft);
    EXPECT_TRUE(Near(bottomRight, c.bottomRight)) << Hex(bottomRight);
  }
}

// What lies wholly under an opaque image is not painted at all, so the image must know:
// a picture with alpha counts only when every pixel is opaque, it covers the control and
// no AlphaValue below full applies.
TEST_F(ImageTest, AnImageIsOpaqueOnlyWhenNothingUnderItCanShow) {
  auto opaque = Quadrants(vcl::pf32bit, 255);
  auto oneTranslucent = Quadrants(vcl::pf32bit, 255);
  SetPixelRgba(*oneTranslucent, 7, 7, RGB(255, 255, 255), 254);
  struct Case {
    const char* name;
    const vcl::TBitmap* picture;
    bool alphaChannel;
    int size;
    std::uint8_t alphaValue;
    bool opaque;
  } cases[] = {
      {"every pixel opaque, with alpha channel", opaque.get(), true, 8, 255, true},
      {"one pixel translucent, with alpha channel", oneTranslucent.get(), true, 8, 255, false},
      {"one pixel translucent, without alpha channel", oneTranslucent.get(), false, 8, 255, true},
      {"every pixel opaque, cut by a larger control", opaque.get(), true, 16, 255, false},
      {"every pixel opaque, alpha value below full", opaque.get(), true, 8, 254, false},
  };
  image->SetAlphaBlend(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->SetAlphaChannel(c.alphaChannel);
    image->SetAlphaValue(c.alphaValue);
    image->Picture().Bitmap().Assign(c.picture);
    image->SetBounds(ImageLeft, ImageTop, c.size, c.size);
    EXPECT_EQ(image->Opaque(), c.opaque);
  }
}

TEST_F(ImageTest, AlphaValueRepaintsAndAppliesOnlyWithAlphaBlend) {
  image->SetAlphaChannel(true);
  image->Picture().Bitmap().Assign(*Solid(8, 8, RGB(200, 100, 0), 255));
  image->SetBounds(ImageLeft, ImageTop, 8, 8);
  HWND form = kit.Handle();
  EXPECT_EQ(ShownAt(2, 2), RGB(200, 100, 0));

  Validate(form);
  image->SetAlphaValue(100);
  EXPECT_FALSE(HasUpdate(form)) << "AlphaBlend off";
  EXPECT_EQ(ShownAt(2, 2), RGB(200, 100, 0));

  Validate(form);
  image->SetAlphaBlend(true);
  EXPECT_TRUE(HasUpdate(form));
  EXPECT_TRUE(Near(ShownAt(2, 2), Blend(RGB(200, 100, 0), 255, 100, FormColor))) << Hex(ShownAt(2, 2));
  Validate(form);
  image->SetAlphaValue(50);
  EXPECT_TRUE(HasUpdate(form));
}

TEST_F(ImageTest, AutoSizeTakesThePicturesSizeButNotAnEmptyOnes) {
  image->SetAutoSize(true);
  image->Picture().Bitmap().Assign(*Solid(120, 40, RGB(1, 2, 3)));
  EXPECT_EQ(image->Width(), 120);
  EXPECT_EQ(image->Height(), 40);
  image->Picture().Assign(nullptr);
  EXPECT_EQ(image->Width(), 120);
  EXPECT_EQ(image->Height(), 40);
}

}  // namespace
