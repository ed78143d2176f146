// A small demo page built with the factories (a label, an image, a radio group, the framed
// edit and three slice buttons), shown on the display and written as "demo-controls.png"
// into the build folder, so the look can be seen. The stage's skin is used where it has
// the picture; the rest is drawn here.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/ProgramDirectory.h"
#include "controls/CImageEditBase.h"
#include "controls/GsButton.h"
#include "controls/GsImage.h"
#include "controls/GsRadioButton.h"
#include "effects/PngFileApi.h"
#include "effects/PngManager.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"
#include "ui/CommonFuncHelper.h"
#include "ui/SLinkUIHelper.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

using namespace k3307;

namespace {

constexpr int PageWidth = 640;
constexpr int PageHeight = 360;

// The colour channels run from 0 to 255 but alpha from 0 to 1. Draw scales only alpha by 255, so
// {250, 250, 252, 1} is an opaque near-white.
struct Color4 {
  double r, g, b, a;
};

// Alpha is blended along with the colour, and `t` is not clamped. A caller that wants the first
// colour's alpha kept must give the second colour the same alpha, as RadioPicture does with `c.a`.
Color4 Mix(Color4 a, Color4 b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// How much of the pixel at distance `d` outside a shape's edge the shape covers.
double Coverage(double d) { return std::clamp(0.5 - d, 0.0, 1.0); }

// Distance from (x, y) to the edge of a rounded rectangle, negative inside.
double RoundedBox(double x, double y, double left, double top, double right, double bottom, double radius) {
  // (cx, cy) is the nearest point of the box shrunk by `radius`, which in a corner is the centre
  // of the rounding circle. std::clamp needs its low bound no higher than its high one, so the box
  // must be at least 2 x radius in both directions; the radio pill, 27 high with radius 13.5, just
  // meets this.
  double cx = std::clamp(x, left + radius, right - radius), cy = std::clamp(y, top + radius, bottom - radius);
  // The largest of the four signed side distances: negative while the point is inside all sides,
  // and then the distance to the nearest one.
  double inside = std::max({left - x, x - right, top - y, y - bottom});
  // Between the corners the side distance is already the answer. Only points in the four corner
  // squares fall through both tests to the circle.
  if (x >= left + radius && x <= right - radius) return inside;
  if (y >= top + radius && y <= bottom - radius) return inside;
  // With InputFrame's box and radius 6, the pixel centre (0.5, 0.5) lies hypot(6, 6) = 8.49 from
  // the circle's centre (6.5, 6.5), so it is 2.49 outside and Coverage gives 0.
  return std::hypot(x - cx, y - cy) - radius;
}

// A picture drawn pixel by pixel (at pixel centres) into an RGBA PNG file.
std::string Draw(int width, int height, const std::function<Color4(double x, double y)>& shade) {
  // Four bytes a pixel in R, G, B, A order, rows from the top down; the loops must keep this order
  // because the bytes are only appended.
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The half-pixel offset samples at the centre, so shapes come out symmetrical: in a picture
      // 12 wide, the first and last columns are sampled at 0.5 and 11.5.
      Color4 c = shade(x + 0.5, y + 0.5);
      for (double v : {c.r, c.g, c.b, c.a * 255})
        pixels.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
    }
  return test::png::Rgba(width, height, pixels);
}

// A pill-shaped button face; slices cut it into its rounded ends and a one-pixel middle.
std::string ButtonSlice(Color4 top, Color4 bottom, int part) {
  constexpr int End = 12, Height = 40;
  // One column is enough for the middle, as the face does not change along the button there.
  int width = part == 1 ? 1 : End;
  return Draw(width, Height, [=](double x, double y) {
    // All three parts are cut from one shape with a rounded left end. The right part mirrors it:
    // its last column, x = 11.5, becomes 0.5. The middle is sampled at 12, just past the rounding,
    // which ends at 1 + 10 = 11.
    double along = part == 0 ? x : part == 1 ? End : End - x;
    // The far side at 36 is well beyond the 12 columns used, so its rounding never shows. Starting
    // at 1 leaves the outermost row transparent: y = 0.5 is 0.5 outside and gets coverage 0, while
    // y = 1.5 away from the corners gets 1.
    double d = RoundedBox(along, y, 1, 1, 3 * End, Height - 1, 10);
    Color4 face = Mix(top, bottom, y / Height);
    face.a = Coverage(d);
    return face;
  });
}

// The stage's file when the skin has it, else one drawn here.
class DemoSkin {
 public:
  std::wstring Picture(const std::wstring& name, const std::function<std::string()>& draw) {
    std::wstring staged = test::StageDirectory() + L"\\resource\\" + name;
    if (test::FileExists(staged)) return staged;
    std::wstring path = FDrawn.File(name);
    test::WriteFileBytes(path, draw());
    return path;
  }

  // The program folder whose resource folder holds the button slices.
  std::wstring SliceFolder() {
    // One slice decides for the whole set, so staged and drawn slices are never mixed on a button.
    // Both returns end in a separator.
    std::wstring stage = test::StageDirectory();
    if (test::FileExists(stage + L"\\resource\\button\\tavi_omni_oobe_bt_n_l.png")) return stage + L"\\";
    // The letters index `tops` and `bottoms` as well, so the three must keep one order: normal,
    // pressed, hovered, disabled.
    const char* states = "npfd";
    const Color4 tops[] = {{250, 250, 252, 1}, {200, 214, 232, 1}, {255, 255, 255, 1}, {214, 214, 214, 1}};
    const Color4 bottoms[] = {{214, 220, 228, 1}, {170, 190, 215, 1}, {226, 236, 250, 1}, {196, 196, 196, 1}};
    // CreateDirectoryW makes one level at a time, so the parent has to come first.
    CreateDirectoryW(FDrawn.File(L"resource").c_str(), nullptr);
    CreateDirectoryW(FDrawn.File(L"resource\\button").c_str(), nullptr);
    for (int s = 0; s < 4; ++s)
      for (int part = 0; part < 3; ++part) {
        // State 2 and part 1, for example, give tavi_omni_oobe_bt_f_m.png.
        std::wstring name = std::wstring(L"resource\\button\\tavi_omni_oobe_bt_") + wchar_t(states[s]) + L"_" +
                            L"lmr"[part] + L".png";
        test::WriteFileBytes(FDrawn.File(name), ButtonSlice(tops[s], bottoms[s], part));
      }
    return FDrawn.Path() + L"\\";
  }

  std::wstring Drawn(const std::wstring& name, const std::string& bytes) {
    test::WriteFileBytes(FDrawn.File(name), bytes);
    return FDrawn.File(name);
  }

 private:
  test::TempDir FDrawn;
};

std::string WindowBackground() {
  return Draw(PageWidth, PageHeight, [](double, double y) {
    return Mix({236, 240, 245, 1}, {200, 210, 222, 1}, y / PageHeight);
  });
}

// The radius is one pixel less than half the size, which leaves room for the soft edge: a disc of
// size 24 has radius 11.
std::string Disc(int size, Color4 color) {
  return Draw(size, size, [=](double x, double y) {
    Color4 c = color;
    c.a *= Coverage(std::hypot(x - size / 2.0, y - size / 2.0) - (size / 2.0 - 1));
    return c;
  });
}

std::string InputFrame() {
  return Draw(300, 40, [](double x, double y) {
    // The edge runs through the centres of the outermost pixels, so along the straight sides they
    // get d = 0 and are half covered.
    double d = RoundedBox(x, y, 0.5, 0.5, 299.5, 39.5, 6);
    // The border takes the pixels at d = 0 and d = -1; from d = -2 inwards the frame is white.
    Color4 c = d > -1.5 ? Color4{150, 160, 175, 1} : Color4{255, 255, 255, 1};
    c.a = Coverage(d);
    return c;
  });
}

// A dark pill with a ring at its left, filled when checked.
std::string RadioPicture(bool checked, bool hovered, bool disabled) {
  return Draw(200, 28, [=](double x, double y) {
    // Disabled wins over hovered when both are set.
    Color4 pill = disabled ? Color4{110, 110, 110, 1} : hovered ? Color4{70, 86, 112, 1} : Color4{52, 62, 80, 1};
    pill.a = Coverage(RoundedBox(x, y, 0.5, 0.5, 199.5, 27.5, 13.5));
    double ring = std::hypot(x - 14, y - 14);
    Color4 c = pill;
    // The ring is a band around radius 7: full up to 0.5 either side, faded out at 1.5, so it
    // spans about 5.5 to 8.5 from the centre.
    double onRing = Coverage(std::abs(ring - 7) - 1);
    c = Mix(c, {230, 230, 230, c.a}, onRing);
    // The dot fades out at radius 4.5, which leaves a gap before the ring begins at 5.5.
    if (checked) c = Mix(c, {90, 170, 255, c.a}, Coverage(ring - 4));
    return c;
  });
}

// What the window shows now, through its own device context.
void Capture(HWND window, int width, int height, vcl::TBitmap& shot) {
  // WritePng steps through the rows three bytes at a time, so the format set here must stay
  // 24-bit.
  shot.SetPixelFormat(vcl::pf24bit);
  shot.SetSize(width, height);
  HDC dc = GetDC(window);
  BitBlt(shot.Canvas().Handle(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
}

// The writer's output callback: `context` is the string WritePng passed in, and returning `count`
// reports the whole block as taken. Appending lets the file arrive in several blocks.
UINT WINAPI AppendTo(void* context, const void* buffer, UINT count) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(buffer), count);
  return count;
}

// Through the PNG library's writer, in R, G, B rows.
bool WritePng(const vcl::TBitmap& bitmap, const std::wstring& path) {
  // GetModuleHandleW finds the DLL only if the process has already loaded it; it does not load it.
  auto write = reinterpret_cast<WritePngExProc>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"pngfile.dll"), "WritePngEx")));
  if (!write) return false;
  // Owns the pixel bytes that `rowAddresses` points into, so it must live until the writer
  // returns. Each address is taken only once its row is complete, because a growing vector may
  // move its data.
  std::vector<std::vector<BYTE>> rows(bitmap.Height());
  std::vector<BYTE*> rowAddresses;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const BYTE* from = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x, from += 3) rows[y].insert(rows[y].end(), {from[2], from[1], from[0]});
    rowAddresses.push_back(rows[y].data());
  }
  // The rows are packed without padding, so the row size is width x 3, or 1920 bytes for the
  // 640-pixel page.
  PngImageRecord record = {static_cast<std::uint32_t>(bitmap.Width()), static_cast<std::uint32_t>(bitmap.Height()),
                           8, PngColorRgb, static_cast<std::uint32_t>(bitmap.Width() * 3), rowAddresses.data()};
  std::string file;
  // The picture is collected in memory first, so a failed write leaves no partial file on the
  // disk.
  if (!write(&record, &AppendTo, &file)) return false;
  test::WriteFileBytes(path, file);
  return true;
}

// Keeps messages flowing while it waits, so paints and timers can still run. The unsigned
// subtraction stays right when the tick count wraps to zero.
void PumpFor(DWORD milliseconds) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    vcl::Application->ProcessMessages();
    Sleep(10);
  }
}

TEST(DemoScreenshot, TheControlsOnAPageAreWrittenToTheBuildFolder) {
  // Declared first and so destroyed last, after the helper and the page that use paths from it.
  DemoSkin skin;
  std::wstring background = skin.Picture(L"OOBE BG color.png", WindowBackground);
  std::wstring mark = skin.Picture(L"tavi_omni_oobe_blue_s.png", [] { return Disc(24, {60, 140, 230, 1}); });
  std::wstring frame = skin.Picture(L"tavi_omni_oobe_inputfram_n_s.png", InputFrame);
  // The order is positional: unchecked normal, unchecked hovered, checked normal, checked hovered,
  // unchecked disabled, checked disabled.
  RadioImagePaths radioPictures = {skin.Drawn(L"r_un.png", RadioPicture(false, false, false)),
                                   skin.Drawn(L"r_uh.png", RadioPicture(false, true, false)),
                                   skin.Drawn(L"r_cn.png", RadioPicture(true, false, false)),
                                   L"",  // falls back to the checked normal picture
                                   skin.Drawn(L"r_ud.png", RadioPicture(false, false, true)),
                                   skin.Drawn(L"r_cd.png", RadioPicture(true, false, true))};
  std::wstring icon = skin.Drawn(L"icon.png", Disc(16, {40, 120, 210, 1}));
  SLinkUIHelper helper(skin.SliceFolder());
  CommonFuncHelper& common = CommonFuncHelper::GetInstance();

  vcl::TForm page(nullptr);
  page.SetCaption(L"Skinned controls demo");
  page.SetBounds(0, 0, PageWidth, PageHeight);
  page.SetDoubleBuffered(true);

  GsImage* windowBackground = nullptr;
  common.CreateImage(&page, windowBackground, background, 0, 0);
  windowBackground->SetAlphaChannel(true);
  // The address of the image control's bitmap, not a copy. The radio and slice buttons below all
  // receive it, so the background has to be created before them.
  vcl::TBitmap* pagePicture = &windowBackground->Picture().Bitmap();

  vcl::TLabel* title = helper.CreateLabel(&page);
  title->SetLeft(40);
  title->SetTop(24);
  title->Font().SetHeight(28);
  title->Font().SetColor(0x3E3E3E);
  title->SetCaption(L"Skinned controls");

  GsImage* markImage = nullptr;
  common.CreateImage(&page, markImage, mark, 40, 80);
  markImage->SetAlphaChannel(true);
  vcl::TLabel* note = helper.CreateLabel(&page);
  note->SetLeft(76);
  note->SetTop(80);
  note->Font().SetColor(0x3E3E3E);
  note->SetCaption(L"An image, a radio group, the framed edit and three slice buttons");

  GsRadioButton* wifi = nullptr;
  GsRadioButton* spot = nullptr;
  common.CreateRadioButton(&page, pagePicture, wifi, 40, 120, radioPictures, L"Wi-Fi network", std::nullopt, 1);
  common.CreateRadioButton(&page, pagePicture, spot, 260, 120, radioPictures, L"Connecting Spot", std::nullopt, 1);
  // The drawn ring reaches x = 14 + 8.5 = 22.5, so a left margin of 30 keeps the caption clear of
  // it.
  for (GsRadioButton* radio : {wifi, spot}) {
    radio->SetAlignment(vcl::taLeftJustify);
    radio->TextMargins().SetLeft(30);
  }
  // One radio button checked and the other not, so the page has both looks.
  spot->SetChecked(true);

  auto* password = new CImageEditBase(&page);
  password->SetPasswordChar(L'*');
  password->SetEnableCenterClr(0xFFFFFF);
  password->Font().SetColor(0x3F3F3F);
  password->Font().SetHeight(22);
  password->Font().SetName(L"DFSC Sans Core104");
  password->SetupFrame(10, 8, L"", frame);
  password->SetRealVisible(true);
  password->SetRealLeft(40);
  password->SetRealTop(172);
  password->SetText(L"secret");

  GsButton* next = nullptr;
  GsButton* android = nullptr;
  GsButton* cancel = nullptr;
  helper.CreateSliceButton(&page, pagePicture, next, 40, 280, L"Next", std::nullopt, 122, L"", 0, 0);
  helper.CreateSliceButton(&page, pagePicture, android, 182, 280, L"Go To Android Setup", std::nullopt, 240, icon,
                           16, 12);
  helper.CreateSliceButton(&page, pagePicture, cancel, 442, 280, L"Cancel", std::nullopt, 122, L"", 0, 0);
  // Gives the page a disabled button beside the two enabled ones.
  cancel->SetEnabled(false);

  page.Show();
  HWND window = page.Handle();
  // RDW_UPDATENOW paints the page and its children before the call returns; the pumping after it
  // handles what is still queued. Capture copies whatever the window shows, so both must come
  // first.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(500);
  vcl::TBitmap shot;
  Capture(window, PageWidth, PageHeight, shot);

  std::wstring path = DirectoryOf(ProgramDirectory()) + L"\\demo-controls.png";
  // Removes an earlier run's picture, so a failed write cannot leave an old one looking like this
  // run's result.
  DeleteFileW(path.c_str());
  ASSERT_TRUE(WritePng(shot, path));
  vcl::TBitmap written;
  // Read back from the disk, so the checks cover the written file and not just the bitmap in
  // memory.
  LoadPngFile(path, written);
  EXPECT_EQ(written.Width(), PageWidth);
  EXPECT_EQ(written.Height(), PageHeight);
  // The edit's own window is in the picture: its white background inside the frame.
  const BYTE* inEdit = written.ScanLine(172 + 20) + 4 * (40 + 250);
  // The sample is 20 rows below the edit's top and 250 columns right of its left edge, clear of
  // the short text. Its bytes are in B, G, R order, hence the reversed indexes.
  EXPECT_EQ(RGB(inEdit[2], inEdit[1], inEdit[0]), RGB(255, 255, 255));
}

}  // namespace
