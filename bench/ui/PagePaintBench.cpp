// A 1920 x 1080 form as the wizard builds it: a window background picture with alpha, and
// two pages, each a page picture with alpha, three labels and three slice buttons. A click
// on a page's last button shows the other page, as the wizard's buttons do, and is timed
// from the click until the new page is on the screen (every paint it caused done and
// flushed), whole and split into the press and the release; then the form is repainted
// whole, and the parts are painted alone to show where the time goes. The skin comes from
// the stage beside the program when it has one, else pictures of the same sizes are drawn
// here.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/effects/Timing.h"
#include "common/ProgramDirectory.h"
#include "controls/GsButton.h"
#include "controls/GsImage.h"
#include "effects/BitmapHelpers.h"
#include "tests/support/PngBuilder.h"
#include "ui/CommonFuncHelper.h"
#include "ui/SLinkUIHelper.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

using namespace k3307;

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int Runs = 40;

bool IsFile(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// What the drawn skin put on disk, removed at the end, newest first.
std::vector<std::wstring> made;

void MakeFolder(const std::wstring& path) {
  CreateDirectoryW(path.c_str(), nullptr);
  made.push_back(path);
}

void RemoveMade() {
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    if (!DeleteFileW(it->c_str())) RemoveDirectoryW(it->c_str());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  made.push_back(path);
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// A picture whose alpha runs from `alphaTop` to `alphaBottom`, coloured by position.
std::string Picture(int width, int height, int alphaTop, int alphaBottom, int tint) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    auto alpha = static_cast<std::uint8_t>(alphaTop + (alphaBottom - alphaTop) * y / std::max(height - 1, 1));
    for (int x = 0; x < width; ++x)
      pixels.insert(pixels.end(), {static_cast<std::uint8_t>(200 + tint), static_cast<std::uint8_t>(x * 255 / width),
                                   static_cast<std::uint8_t>(y * 255 / height), alpha});
  }
  return test::png::Rgba(width, height, pixels);
}

// The stage's skin folder, or one drawn into `scratch`; ends with a separator.
std::wstring SkinFolder(const std::wstring& scratch) {
  std::wstring stage = DirectoryOf(ProgramDirectory()) + L"\\stage\\";
  if (IsFile(stage + L"resource\\button\\tavi_omni_oobe_bt_n_l.png") && IsFile(stage + L"resource\\OOBE BG color.png") &&
      IsFile(stage + L"resource\\tavi_omni_oobe_1_bg.png") && IsFile(stage + L"resource\\tavi_omni_oobe_2_bg.png"))
    return stage;
  MakeFolder(scratch);
  MakeFolder(scratch + L"\\resource");
  MakeFolder(scratch + L"\\resource\\button");
  WriteBytes(scratch + L"\\resource\\OOBE BG color.png", Picture(Width, Height, 255, 255, 0));
  WriteBytes(scratch + L"\\resource\\tavi_omni_oobe_1_bg.png", Picture(Width, Height, 0, 255, 20));
  WriteBytes(scratch + L"\\resource\\tavi_omni_oobe_2_bg.png", Picture(Width, Height, 255, 0, 40));
  for (const wchar_t* state : {L"n", L"p", L"f", L"d"})
    for (const wchar_t* part : {L"l", L"m", L"r"})
      WriteBytes(scratch + L"\\resource\\button\\tavi_omni_oobe_bt_" + state + L"_" + part + L".png",
                Picture(*part == L'm' ? 1 : 12, 40, 255, 255, 10));
  return scratch + L"\\";
}

struct Page {
  GsImage* background = nullptr;
  std::vector<vcl::TControl*> controls;
  std::vector<GsButton*> buttons;
};

Page MakePage(vcl::TForm& form, SLinkUIHelper& helper, const std::wstring& picture) {
  Page page;
  CommonFuncHelper::GetInstance().CreateImage(&form, page.background, picture, 0, 0);
  page.background->SetAlphaChannel(true);
  page.controls.push_back(page.background);
  const wchar_t* texts[] = {L"Setting Up Windows 8 Remote Desktop",
                            L"Please re-enter the password for the current Wi-Fi network.", L"Network"};
  for (int i = 0; i < 3; ++i) {
    vcl::TLabel* label = helper.CreateLabel(&form);
    label->SetBounds(351, 276 + 150 * i, 900, 40);
    label->Font().SetHeight(i == 0 ? 42 : 22);
    label->Font().SetColor(0x3E3E3E);
    label->SetWordWrap(true);
    label->SetCaption(texts[i]);
    page.controls.push_back(label);
  }
  struct ButtonPlacement {
    const wchar_t* caption;
    int left;
    int width;
  } placements[] = {{L"Go To Tutorial", 467, 185}, {L"Go To Android Setup", 672, 185}, {L"Done", 1457, 122}};
  for (const ButtonPlacement& placement : placements) {
    GsButton* button = nullptr;
    helper.CreateSliceButton(&form, &page.background->Picture().Bitmap(), button, placement.left, 826, placement.caption,
                             std::nullopt, placement.width, L"", 0, 0);
    page.controls.push_back(button);
    page.buttons.push_back(button);
  }
  return page;
}

void ShowOnly(Page* pages, int count, int shown) {
  for (int p = 0; p < count; ++p)
    for (vcl::TControl* control : pages[p].controls) control->SetVisible(p == shown);
}

// Handles every message the click left, paints included, as the wizard's loop would, until
// the queue is empty: Wine hands a thread's drawing to X when it goes idle.
void HandleUntilIdle() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  GdiFlush();
}

// A press and a release in the middle of the button, as the mouse sends them.
LPARAM Middle(GsButton& button) { return MAKELPARAM(button.Width() / 2, button.Height() / 2); }
void PressOn(GsButton& button) { SendMessageW(button.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, Middle(button)); }
void ReleaseOn(GsButton& button) { SendMessageW(button.Handle(), WM_LBUTTONUP, 0, Middle(button)); }

void ClickOn(GsButton& button) {
  PressOn(button);
  ReleaseOn(button);
}

void PaintNow(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  GdiFlush();
}

void Report(const char* label, const std::vector<double>& times) {
  std::printf("%-58s median %7.2f ms, 90th percentile %7.2f ms\n", label, bench::Median(times),
              bench::Percentile(times, 0.9));
}

// The steps of one full-size picture blended onto the form's back buffer, as the image
// control paints it: capture what lies beneath, blend in software, copy back; then the
// back buffer onto the window. The back buffer is a bitmap compatible with the window,
// as the form makes it; a DIB section beside it for comparison. The capture bitmap is
// timed both reused and made afresh, as each paint makes it: fresh memory of that size
// is much of the cost.
void StepsOfAPicture(HWND window, const vcl::TBitmap& picture) {
  RECT all = {0, 0, Width, Height};
  HDC windowDC = GetDC(window);
  HDC memory = CreateCompatibleDC(windowDC);
  HBITMAP buffer = CreateCompatibleBitmap(windowDC, Width, Height);
  HGDIOBJ old = SelectObject(memory, buffer);
  vcl::TCanvas backBuffer;
  backBuffer.SetHandle(memory);
  vcl::TBitmap capture;
  std::printf("steps of one 1920 x 1080 picture:\n");
  Report("  capture from a window-compatible back buffer",
         bench::TimeRuns(Runs, [&](int) { CaptureCanvasRect(backBuffer, capture, all); GdiFlush(); }));
  Report("  software blend (BlendBitmapArea)",
         bench::TimeRuns(Runs, [&](int) { BlendBitmapArea(capture, all, picture, {0, 0}, 255); }));
  Report("  copy back to the window-compatible back buffer",
         bench::TimeRuns(Runs, [&](int) { CopyBitmapToCanvas(backBuffer, all, capture, {0, 0}); GdiFlush(); }));
  // As the parent paints a graphic child: its origin and a clip rectangle of its bounds.
  int saved = SaveDC(memory);
  OffsetViewportOrgEx(memory, 0, 0, nullptr);
  IntersectClipRect(memory, 0, 0, Width, Height);
  Report("  capture, with the child's clip rectangle set",
         bench::TimeRuns(Runs, [&](int) { CaptureCanvasRect(backBuffer, capture, all); GdiFlush(); }));
  Report("  copy back, with the child's clip rectangle set",
         bench::TimeRuns(Runs, [&](int) { CopyBitmapToCanvas(backBuffer, all, capture, {0, 0}); GdiFlush(); }));
  Report("  a new 24-bit bitmap of that size, made and freed", bench::TimeRuns(Runs, [&](int) {
           vcl::TBitmap fresh;
           fresh.SetPixelFormat(vcl::pf24bit);
           fresh.SetSize(Width, Height);
         }));
  Report("  capture into a new bitmap", bench::TimeRuns(Runs, [&](int) {
           vcl::TBitmap fresh;
           CaptureCanvasRect(backBuffer, fresh, all);
           GdiFlush();
         }));
  Report("  capture into a new bitmap and blend there", bench::TimeRuns(Runs, [&](int) {
           vcl::TBitmap fresh;
           CaptureCanvasRect(backBuffer, fresh, all);
           BlendBitmapArea(fresh, all, picture, {0, 0}, 255);
         }));
  Report("  the whole BlendBitmapOntoCanvas, as the image paints",
         bench::TimeRuns(Runs, [&](int) { BlendBitmapOntoCanvas(backBuffer, all, picture, {0, 0}, 255); GdiFlush(); }));
  RestoreDC(memory, saved);
  Report("  back buffer onto the window", bench::TimeRuns(Runs, [&](int) {
           BitBlt(windowDC, 0, 0, Width, Height, memory, 0, 0, SRCCOPY);
           GdiFlush();
         }));
  vcl::TBitmap dib(Width, Height, vcl::pf24bit);
  Report("  capture from a DIB-section back buffer",
         bench::TimeRuns(Runs, [&](int) { CaptureCanvasRect(dib.Canvas(), capture, all); GdiFlush(); }));
  Report("  copy back to a DIB-section back buffer",
         bench::TimeRuns(Runs, [&](int) { CopyBitmapToCanvas(dib.Canvas(), all, capture, {0, 0}); GdiFlush(); }));
  backBuffer.SetHandle(nullptr);
  SelectObject(memory, old);
  DeleteObject(buffer);
  DeleteDC(memory);
  ReleaseDC(window, windowDC);
}

}  // namespace

int main() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring scratch = std::wstring(temp) + L"k3307-page-bench-" + std::to_wstring(GetCurrentProcessId());
  std::wstring folder = SkinFolder(scratch);
  std::printf("skin: %s\n", folder == scratch + L"\\" ? "drawn here" : "the stage's");
  SLinkUIHelper helper(folder);

  vcl::TForm form(nullptr);
  form.SetCaption(L"Page paint benchmark");
  form.SetBounds(0, 0, Width, Height);
  form.SetDoubleBuffered(true);
  GsImage* windowBackground = nullptr;
  CommonFuncHelper::GetInstance().CreateImage(&form, windowBackground, folder + L"resource\\OOBE BG color.png", 0, 0);
  windowBackground->SetAlphaChannel(true);
  Page pages[2] = {MakePage(form, helper, folder + L"resource\\tavi_omni_oobe_1_bg.png"),
                   MakePage(form, helper, folder + L"resource\\tavi_omni_oobe_2_bg.png")};
  ShowOnly(pages, 2, 0);
  form.Show();
  HWND window = form.Handle();
  PaintNow(window);
  vcl::Application->ProcessMessages();
  // How many paints one repaint makes.
  int paints = 0;
  vcl::TWndMethod original = form.WindowProc;
  form.WindowProc = [&](vcl::TMessage& message) {
    if (message.Msg == WM_PAINT) ++paints;
    original(message);
  };
  PaintNow(window);
  std::printf("paint messages of the form in one repaint: %d\n", paints);

  std::printf("1920 x 1080 page, %d runs each\n", Runs);
  int shown = 0;
  for (int p = 0; p < 2; ++p)
    pages[p].buttons.back()->OnClick = [&](vcl::TComponent*) {
      shown = 1 - shown;
      ShowOnly(pages, 2, shown);
    };
  HandleUntilIdle();
  Report("page switch: click to the new page on the screen", bench::TimeRuns(Runs, [&](int) {
           ClickOn(*pages[shown].buttons.back());
           HandleUntilIdle();
         }));
  // A hand holds the button down for a tenth of a second or so: the pressed look is on the
  // screen long before the release, which is the click the page waits for.
  std::vector<double> presses, releases;
  for (int run = 0; run < Runs; ++run) {
    GsButton& button = *pages[shown].buttons.back();
    presses.push_back(bench::TimeRuns(1, [&](int) {
                        PressOn(button);
                        HandleUntilIdle();
                      })[0]);
    releases.push_back(bench::TimeRuns(1, [&](int) {
                         ReleaseOn(button);
                         HandleUntilIdle();
                       })[0]);
  }
  Report("  the press, its pressed look on the screen", presses);
  Report("  the release to the new page on the screen", releases);
  if (shown != 0) {
    ClickOn(*pages[shown].buttons.back());
    HandleUntilIdle();
  }
  Report("page switch, its controls' visibility alone (no paint)", bench::TimeRuns(Runs, [&](int run) {
           ShowOnly(pages, 2, (run + 1) % 2);
         }));
  ShowOnly(pages, 2, 0);
  PaintNow(window);
  Report("full repaint, no switch", bench::TimeRuns(Runs, [&](int) { PaintNow(window); }));

  // The parts alone.
  Report("three buttons (their own windows)", bench::TimeRuns(Runs, [&](int) {
           for (GsButton* button : pages[0].buttons) PaintNow(button->Handle());
         }));
  for (GsButton* button : pages[0].buttons) button->SetVisible(false);
  Report("form alone: both pictures and the labels", bench::TimeRuns(Runs, [&](int) { PaintNow(window); }));
  for (vcl::TControl* control : pages[0].controls) control->SetVisible(false);
  Report("form alone: the window background picture", bench::TimeRuns(Runs, [&](int) { PaintNow(window); }));
  windowBackground->SetVisible(false);
  Report("form alone: nothing on it", bench::TimeRuns(Runs, [&](int) { PaintNow(window); }));
  pages[0].background->SetVisible(true);
  Report("form alone: the page picture", bench::TimeRuns(Runs, [&](int) { PaintNow(window); }));
  pages[0].background->SetVisible(false);
  for (vcl::TControl* control : pages[0].controls)
    if (dynamic_cast<vcl::TLabel*>(control)) control->SetVisible(true);
  Report("form alone: the three labels", bench::TimeRuns(Runs, [&](int) { PaintNow(window); }));
  StepsOfAPicture(window, windowBackground->Picture().Bitmap());
  RemoveMade();
  return 0;
}
