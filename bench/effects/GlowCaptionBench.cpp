// A glowing caption of 300 x 60 with radius 3, drawn again and again into a button-sized
// bitmap: the draw time of a glow made anew (two captions taking turns) and of the same
// caption drawn again (its glow kept), that the weight table is built once, and the steps
// of a glow made anew timed alone, to show where the time goes.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/effects/Timing.h"
#include "effects/BitmapHelpers.h"
#include "effects/OuterGlowTextPainter.h"
#include "vcl/Canvas.h"

using namespace k3307;

namespace {

constexpr int Width = 300;
constexpr int Height = 60;
constexpr int Draws = 300;
constexpr int Radius = 3;
constexpr BYTE Opacity = 160;
constexpr vcl::TColor GlowColor = 0x00BFFFFF;
const wchar_t* const Captions[] = {L"Go To Android Setup", L"Go To Tutorial"};
constexpr UINT Format = DT_CENTER | DT_SINGLELINE | DT_VCENTER;

void SetCaptionFont(vcl::TCanvas& canvas) {
  canvas.Font().SetName(L"DFSC Sans Core104");
  canvas.Font().SetHeight(20);
  canvas.Font().SetColor(0x0D0D0D);
}

void Report(const char* label, const std::vector<double>& times) {
  std::printf("  %-34s median %.3f ms, 90th percentile %.3f ms\n", label, bench::Median(times),
              bench::Percentile(times, 0.9));
}

// The painter's steps one by one, as it makes a glow: the text in white on black inset by
// the radius, its luminance, the glow filter, the picture in the glow colour with the
// filtered alpha, the blend onto the target; then the caption drawn on top.
void StepsOfAGlow(const vcl::TBitmap& background) {
  vcl::TBitmap target;
  target.Assign(background);
  SetCaptionFont(target.Canvas());
  RECT full = {0, 0, Width, Height}, inner = {Radius, Radius, Width - Radius, Height - Radius};
  vcl::TBitmap glow(Width, Height, vcl::pf32bit);
  glow.Canvas().Font().Assign(target.Canvas().Font());
  OuterGlowFilterFactory factory;
  factory.SetOpacity(static_cast<float>(Opacity / 255.0));
  Filter* filter = factory.AcquireFilter(Radius);
  IntMap luminance(Height, Width), intensity(Height, Width);

  std::printf("steps of a glow made anew:\n");
  Report("text in white on black", bench::TimeRuns(Draws, [&](int run) {
           glow.Canvas().Brush().SetColor(vcl::clBlack);
           glow.Canvas().FillRect(full);
           glow.Canvas().Font().SetColor(vcl::clWhite);
           DrawPlainText(glow.Canvas().Handle(), Captions[run % 2], inner, Format);
           GdiFlush();
         }));
  Report("luminance map", bench::TimeRuns(Draws, [&](int) { luminance = LuminanceMap(glow, full); }));
  Report("glow filter", bench::TimeRuns(Draws, [&](int) {
           ApplyFilter(*filter, luminance, 0, 0, Height, Width, intensity, 0, 0);
         }));
  Report("glow colour and alpha", bench::TimeRuns(Draws, [&](int) {
           glow.Canvas().Brush().SetColor(GlowColor);
           glow.Canvas().FillRect(full);
           GdiFlush();
           SetAlphaFromMap(glow, full, intensity);
         }));
  Report("blend onto the target", bench::TimeRuns(Draws, [&](int) { BlendBitmapArea(target, full, glow, {0, 0}, 255); }));
  Report("the caption on top", bench::TimeRuns(Draws, [&](int run) {
           DrawPlainText(target.Canvas().Handle(), Captions[run % 2], inner, Format);
           GdiFlush();
         }));
  factory.ReleaseFilter(filter);
}

// FNV-1a of the picture's bytes: the same figure before and after a change of the glow's
// code says it draws the same bytes.
unsigned long long Fingerprint(vcl::TBitmap& bitmap) {
  unsigned long long hash = 14695981039346656037ull;
  int rowBytes = bitmap.Width() * (bitmap.PixelFormat() == vcl::pf32bit ? 4 : 3);
  for (int y = 0; y < bitmap.Height(); ++y) {
    const BYTE* row = bitmap.ScanLine(y);
    for (int i = 0; i < rowBytes; ++i) hash = (hash ^ row[i]) * 1099511628211ull;
  }
  return hash;
}

}  // namespace

int main() {
  vcl::TBitmap background(Width, Height, vcl::pf24bit);
  background.Canvas().Brush().SetColor(RGB(230, 230, 230));
  background.Canvas().FillRect({0, 0, Width, Height});
  vcl::TBitmap target;

  auto* painter = new TOuterGlowTextPainter;
  painter->SetRadius(Radius);
  painter->SetOpacity(Opacity);
  painter->SetColor(GlowColor);

  auto timeDraws = [&](bool alternate) {
    std::vector<double> times;
    for (int i = 0; i < Draws; ++i) {
      target.Assign(background);
      SetCaptionFont(target.Canvas());
      const wchar_t* caption = Captions[alternate ? i % 2 : 0];
      times.push_back(bench::TimeRuns(1, [&](int) {
        painter->Draw(target, caption, {0, 0, Width, Height}, Format, false);
      })[0]);
    }
    return times;
  };
  std::vector<double> anew = timeDraws(true), again = timeDraws(false);
  std::printf("glowing caption %d x %d, radius %d, %d draws each:\n", Width, Height, Radius, Draws);
  std::printf("  made anew:   median %.3f ms, 90th percentile %.3f ms\n", bench::Median(anew),
              bench::Percentile(anew, 0.9));
  std::printf("  drawn again: median %.3f ms, 90th percentile %.3f ms\n", bench::Median(again),
              bench::Percentile(again, 0.9));
  std::printf("  weight tables built: %d\n", painter->Factory().TablesBuilt());
  for (const wchar_t* caption : Captions) {
    target.Assign(background);
    SetCaptionFont(target.Canvas());
    painter->Draw(target, caption, {0, 0, Width, Height}, Format, false);
    std::printf("  bytes of \"%ls\" drawn: FNV-1a %016llx\n", caption, Fingerprint(target));
  }
  painter->Release();
  StepsOfAGlow(background);
  return 0;
}
