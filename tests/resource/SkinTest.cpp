// The skin as the build stages it, read through the program's own PNG loading and the
// platform's icon loading, checked against what the pages assume of it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "effects/PngManager.h"
#include "tests/support/TestPaths.h"
#include "vcl/Bitmap.h"
#include "vcl/GdiObjects.h"
#include "vcl/Stream.h"

using namespace k3307;

namespace {

constexpr int ScreenWidth = 1920, ScreenHeight = 1080;
constexpr wchar_t WindowBackground[] = L"OOBE BG color.png";
constexpr wchar_t WelcomePage[] = L"tavi_omni_oobe_0_welcom_bg.png";
constexpr wchar_t PasswordPage[] = L"tavi_omni_oobe_1_bg.png";
constexpr wchar_t SpotPage[] = L"tavi_omni_oobe_2_bg.png";
constexpr wchar_t DonePage[] = L"tavi_omni_oobe_5_bg.png";
constexpr wchar_t Mark[] = L"tavi_omni_oobe_blue_s.png";
constexpr wchar_t NetworkLine[] = L"tavi_omni_oobe_wifiname_line.png";
constexpr wchar_t InputFrame[] = L"tavi_omni_oobe_inputfram_n_s.png";

struct Pixel {
  int b, g, r, a;
};

// A skin picture as the program sees it: 32 bits, straight alpha, transparent pixels black.
class Picture {
 public:
  explicit Picture(const std::wstring& name) {
    std::wstring path = test::StageDirectory() + L"\\resource\\" + name;
    if (!test::FileExists(path)) {
      ADD_FAILURE() << "missing from the stage: resource\\" << testing::PrintToString(name);
      return;
    }
    static PngManager loader(test::StageDirectory() + L"\\pngfile.dll");
    FBitmap.SetPixelFormat(vcl::pf32bit);
    vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
    EXPECT_TRUE(loader.Load(stream, FBitmap)) << "the PNG library refused " << testing::PrintToString(name);
  }

  int Width() const { return FBitmap.Width(); }
  int Height() const { return FBitmap.Height(); }
  Pixel At(int x, int y) const {
    const BYTE* p = FBitmap.ScanLine(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
  }
  // Whether every pixel of the rectangle is fully opaque.
  bool OpaqueIn(int left, int top, int width, int height) const {
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x)
        if (At(x, y).a != 255) return false;
    return true;
  }

 private:
  vcl::TBitmap FBitmap;
};

std::wstring ButtonSlice(wchar_t state, wchar_t part) {
  return std::wstring(L"button\\tavi_omni_oobe_bt_") + state + L"_" + part + L".png";
}

// What the screen shows at (x, y) of a page drawn with its alpha over the window background.
Pixel OnScreen(const Picture& window, const Picture& page, int x, int y) {
  Pixel w = window.At(x, y), p = page.At(x, y);
  auto over = [&](int top, int under) { return (top * p.a + under * (255 - p.a) + 127) / 255; };
  return {over(p.b, w.b), over(p.g, w.g), over(p.r, w.r), 255};
}

class UniqueIcon {
 public:
  explicit UniqueIcon(HICON icon) : FIcon(icon) {}
  ~UniqueIcon() {
    if (FIcon) DestroyIcon(FIcon);
  }
  UniqueIcon(const UniqueIcon&) = delete;
  UniqueIcon& operator=(const UniqueIcon&) = delete;
  HICON Get() const { return FIcon; }

 private:
  HICON FIcon;
};

// The icon drawn as the tray draws it over a plain background: 0xRRGGBB per pixel.
std::vector<DWORD> DrawnOn(HICON icon, int size, DWORD background) {
  BITMAPINFO bi = {};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  vcl::MemoryDC dc;
  vcl::UniqueBitmap target(CreateDIBSection(dc.Get(), &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!target) return {};
  auto* pixels = static_cast<DWORD*>(bits);
  std::fill(pixels, pixels + size * size, background);
  {
    vcl::SelectedObject selected(dc.Get(), target.Get());
    DrawIconEx(dc.Get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
  }
  std::vector<DWORD> drawn(pixels, pixels + size * size);
  for (DWORD& pixel : drawn) pixel &= 0xFFFFFF;
  return drawn;
}

bool Near(const Pixel& a, const Pixel& b, int tolerance) {
  return std::abs(a.b - b.b) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.r - b.r) <= tolerance;
}

}  // namespace

TEST(Skin, PicturesHaveTheSizesThePagesAssume) {
  struct Case {
    const wchar_t* name;
    int width, height;
  };
  // The form takes its size from the window background; the pages cover the whole form.
  const Case cases[] = {
      {WindowBackground, ScreenWidth, ScreenHeight}, {WelcomePage, ScreenWidth, ScreenHeight},
      {PasswordPage, ScreenWidth, ScreenHeight},     {SpotPage, ScreenWidth, ScreenHeight},
      {DonePage, ScreenWidth, ScreenHeight},         {InputFrame, 300, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    Picture picture(c.name);
    EXPECT_EQ(picture.Width(), c.width);
    EXPECT_EQ(picture.Height(), c.height);
  }
  // The title starts 26 pixels right of the mark; the line lies under a network name.
  Picture mark(Mark), line(NetworkLine);
  EXPECT_GT(mark.Width(), 0);
  EXPECT_LE(mark.Width(), 20);
  EXPECT_GE(line.Width(), 400);
  EXPECT_GE(line.Height(), 1);
  EXPECT_LE(line.Height(), 2);
}

TEST(Skin, InputFrameIsWhiteInsideWithRoundedCorners) {
  Picture frame(InputFrame);
  ASSERT_EQ(frame.Width(), 300);
  // The centre pixel becomes the edit box's colour.
  Pixel centre = frame.At(150, 20);
  EXPECT_EQ(centre.r + centre.g + centre.b, 3 * 255);
  EXPECT_EQ(centre.a, 255);
  EXPECT_LT(frame.At(0, 0).a, 255);
  EXPECT_LT(frame.At(299, 39).a, 255);
}

TEST(Skin, ButtonSlicesJoinIntoFourDistinctStates) {
  const std::wstring states = L"npfd";
  Picture first(ButtonSlice(L'n', L'l'));
  int height = first.Height(), end = first.Width();
  ASSERT_GT(height, 0);
  std::set<std::vector<int>> faces;
  for (wchar_t state : states) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(1, state)));
    Picture left(ButtonSlice(state, L'l')), middle(ButtonSlice(state, L'm')),
        right(ButtonSlice(state, L'r'));
    for (const Picture* slice : {&left, &middle, &right}) EXPECT_EQ(slice->Height(), height);
    EXPECT_EQ(left.Width(), end);
    EXPECT_EQ(right.Width(), end);
    ASSERT_GE(middle.Width(), 1);
    // Rounded ends: the outer corners let the page through.
    EXPECT_LT(left.At(0, 0).a, 255);
    EXPECT_LT(right.At(end - 1, 0).a, 255);
    Pixel face = middle.At(0, height / 2);
    EXPECT_EQ(face.a, 255);
    faces.insert({face.b, face.g, face.r});
  }
  EXPECT_EQ(faces.size(), states.size()) << "two states share a face colour";
}

// A button copies the page picture's pixels under itself as its backdrop, alpha ignored,
// while the screen around it shows the page blended over the window background: wherever
// a button stands the page must be opaque, or the button shows a box.
TEST(Skin, PagesAreOpaqueWhereButtonsStand) {
  int height = Picture(ButtonSlice(L'n', L'l')).Height();
  ASSERT_GT(height, 0);
  struct Button {
    const wchar_t* page;
    int left, top, width;
  };
  const Button buttons[] = {
      {SpotPage, 1457, 826, 122},                                    // Next
      {PasswordPage, 1313, 826, 122}, {PasswordPage, 1457, 826, 122},  // Cancel, OK
      {DonePage, 365, 686, 185},      {DonePage, 570, 686, 185},       // Tutorial, Android
      {DonePage, 775, 686, 122},                                     // Done
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(testing::PrintToString(b.page) + " at " + std::to_string(b.left) + "," +
                 std::to_string(b.top));
    EXPECT_TRUE(Picture(b.page).OpaqueIn(b.left, b.top, b.width, height));
  }
}

// The welcome page and the window background are drawn without their alpha, and the
// loader turns fully transparent pixels black.
TEST(Skin, PicturesDrawnWithoutAlphaHaveNoTransparentPixel) {
  for (const wchar_t* name : {WelcomePage, WindowBackground}) {
    SCOPED_TRACE(testing::PrintToString(name));
    Picture picture(name);
    ASSERT_EQ(picture.Width(), ScreenWidth);
    EXPECT_TRUE(picture.OpaqueIn(0, 0, ScreenWidth, ScreenHeight));
  }
}

// The mark is drawn opaque beside each title, so its background must be the page's.
TEST(Skin, MarkBlendsIntoEveryPageItStandsOn) {
  struct Place {
    const wchar_t* page;
    int left, top;
  };
  const Place places[] = {{SpotPage, 325, 276}, {PasswordPage, 325, 276}, {DonePage, 325, 306}};
  Picture window(WindowBackground), mark(Mark);
  ASSERT_GT(mark.Width(), 0);
  int right = mark.Width() - 1, bottom = mark.Height() - 1;
  for (const Place& place : places) {
    SCOPED_TRACE(testing::PrintToString(place.page));
    Picture page(place.page);
    ASSERT_EQ(page.Width(), ScreenWidth);
    for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
      SCOPED_TRACE("mark pixel " + std::to_string(x) + "," + std::to_string(y));
      EXPECT_TRUE(Near(mark.At(x, y), OnScreen(window, page, place.left + x, place.top + y), 2));
    }
  }
}

// The tray shows these on light and dark taskbars alike: each size is its own 32-bit image
// with real transparency, the tablet in accent blue when on and in grey when off.
TEST(Skin, TrayIconsLoadAtBothSizesInTheirColours) {
  struct Case {
    const wchar_t* name;
    bool blue;
  };
  for (const Case& c : {Case{L"android_on.ico", true}, Case{L"android_off.ico", false}}) {
    for (int size : {16, 32}) {
      SCOPED_TRACE(testing::PrintToString(c.name) + " at " + std::to_string(size));
      std::wstring path = test::StageDirectory() + L"\\resource\\" + c.name;
      UniqueIcon icon(static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE)));
      ASSERT_TRUE(icon.Get()) << "error " << GetLastError();
      ICONINFO info = {};
      ASSERT_TRUE(GetIconInfo(icon.Get(), &info));
      vcl::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
      BITMAP image = {};
      GetObjectW(colour.Get(), sizeof(image), &image);
      EXPECT_EQ(image.bmWidth, size);
      EXPECT_EQ(image.bmHeight, size);

      // The pixels that come out alike on black and on white are the glyph.
      std::vector<DWORD> onBlack = DrawnOn(icon.Get(), size, 0x000000), onWhite = DrawnOn(icon.Get(), size, 0xFFFFFF);
      int glyph = 0, clear = 0;
      long long tint = 0;
      for (size_t i = 0; i < onBlack.size(); ++i) {
        if (onBlack[i] == 0x000000 && onWhite[i] == 0xFFFFFF) ++clear;
        if (onBlack[i] != onWhite[i]) continue;
        ++glyph;
        tint += static_cast<int>(onBlack[i] & 0xFF) - static_cast<int>((onBlack[i] >> 16) & 0xFF);
      }
      EXPECT_GT(clear, 0) << "no transparent pixel";
      ASSERT_GT(glyph, size * size / 3) << "too little of the glyph is opaque";
      tint /= glyph;  // blue minus red, on average
      if (c.blue)
        EXPECT_GT(tint, 60) << "not accent blue";
      else
        EXPECT_LT(std::abs(tint), 30) << "not grey";
    }
  }
}
