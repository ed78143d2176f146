// The pointer entering a 122 x 40 push button on a shown form: the button paints itself
// at once in Hovered, its 32-bit bitmap blended over the page background and its caption
// glowing (radius 3). Each run is the mouse move that enters; the leave between runs is
// not timed.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/effects/Timing.h"
#include "controls/GsButton.h"
#include "vcl/Form.h"

using namespace k3307;

namespace {

constexpr int Width = 122;
constexpr int Height = 40;
constexpr int Runs = 500;

std::unique_ptr<vcl::TBitmap> StateBitmap(BYTE shade) {
  auto bitmap = std::make_unique<vcl::TBitmap>(Width, Height, vcl::pf32bit);
  for (int y = 0; y < Height; ++y) {
    BYTE* p = bitmap->ScanLine(y);
    for (int x = 0; x < Width; ++x, p += 4) {
      p[0] = p[1] = p[2] = shade;
      // Rounded-looking edges: transparent corners, soft border, opaque inside.
      bool edge = x < 2 || y < 2 || x >= Width - 2 || y >= Height - 2;
      p[3] = edge ? 96 : 255;
    }
  }
  return bitmap;
}

std::unique_ptr<vcl::TBitmap> Page(int width, int height) {
  auto page = std::make_unique<vcl::TBitmap>(width, height, vcl::pf24bit);
  for (int y = 0; y < height; ++y) {
    BYTE* p = page->ScanLine(y);
    for (int x = 0; x < width * 3; ++x) p[x] = static_cast<BYTE>(x + y);
  }
  return page;
}

// A checksum of what the window shows, to see that the glow is really drawn.
unsigned long Shown(HWND window) {
  HDC dc = GetDC(window);
  unsigned long sum = 0;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) sum = sum * 31 + GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return sum;
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace

int main() {
  SetCursorPos(1900, 1060);  // away from the form: no mouse messages of the platform's own
  vcl::TForm form(nullptr);
  form.SetBounds(100, 100, 400, 200);
  auto page = Page(400, 200);
  auto* button = new GsButton(&form);
  button->SetParent(&form);
  button->SetBounds(40, 60, Width, Height);
  button->Appearance().SetRaised(*StateBitmap(200));
  button->Appearance().SetHovered(*StateBitmap(230));
  button->SetInputBkgnd(page.get());
  button->Font().SetName(L"Liberation Sans");
  button->Font().SetHeight(-16);
  button->Font().SetColor(RGB(13, 13, 13));
  GsTextRadiationEffect& hovered = button->TextEffect().Hovered();
  hovered.SetRadius(3);
  hovered.SetOpacity(160);
  button->SetCaption(L"Next");
  form.Show();
  Pump();

  HWND window = button->Handle();
  const LPARAM inside = MAKELPARAM(10, 10);
  std::vector<double> enters;
  for (int i = 0; i < Runs; ++i) {
    enters.push_back(bench::TimeRuns(1, [&](int) {
      SendMessageW(window, WM_MOUSEMOVE, 0, inside);
      GdiFlush();
    })[0]);
    SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    Pump();
  }
  // The repaint alone, the pointer resting on the button.
  SendMessageW(window, WM_MOUSEMOVE, 0, inside);
  std::vector<double> repaints = bench::TimeRuns(Runs, [&](int) {
    button->PaintNow();
    GdiFlush();
  });
  unsigned long glowing = Shown(window);
  // For comparison: the same repaint without the glow.
  hovered.SetRadius(0);
  std::vector<double> plain = bench::TimeRuns(Runs, [&](int) {
    button->PaintNow();
    GdiFlush();
  });
  std::printf("%d x %d button, glowing caption (radius 3), %d runs each (target: repaint median under 0.5 ms)\n"
              "  repaint in Hovered:           median %.3f ms, 90th percentile %.3f ms\n"
              "  pointer entering (+tracking): median %.3f ms, 90th percentile %.3f ms\n"
              "  repaint, caption not glowing: median %.3f ms, 90th percentile %.3f ms\n",
              Width, Height, Runs, bench::Median(repaints), bench::Percentile(repaints, 0.9), bench::Median(enters),
              bench::Percentile(enters, 0.9), bench::Median(plain), bench::Percentile(plain, 0.9));
  if (Shown(window) == glowing) std::printf("  the glow did not change the picture: the figures are not valid\n");
  return 0;
}
