// A glowing caption of 300 x 60 with radius 3, drawn again and again into a button-sized
// bitmap: the draw time of a glow made anew (two captions taking turns) and of the same
// caption drawn again (its glow kept), and that the weight table is built once.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "bench/effects/Timing.h"
#include "effects/OuterGlowTextPainter.h"
#include "vcl/Canvas.h"

using namespace k3307;

int main() {
  constexpr int Draws = 300;
  vcl::TBitmap background(300, 60, vcl::pf24bit);
  background.Canvas().Brush().SetColor(RGB(230, 230, 230));
  background.Canvas().FillRect({0, 0, 300, 60});
  vcl::TBitmap target;

  auto* painter = new TOuterGlowTextPainter;
  painter->SetRadius(3);
  painter->SetOpacity(160);
  painter->SetColor(0x00BFFFFF);

  const wchar_t* const captions[] = {L"Go To Android Setup", L"Go To Tutorial"};
  auto timeDraws = [&](bool alternate) {
    std::vector<double> times;
    for (int i = 0; i < Draws; ++i) {
      target.Assign(background);
      target.Canvas().Font().SetName(L"DFSC Sans Core104");
      target.Canvas().Font().SetHeight(20);
      target.Canvas().Font().SetColor(0x0D0D0D);
      const wchar_t* caption = captions[alternate ? i % 2 : 0];
      times.push_back(bench::TimeRuns(1, [&](int) {
        painter->Draw(target, caption, {0, 0, 300, 60}, DT_CENTER | DT_SINGLELINE | DT_VCENTER, false);
      })[0]);
    }
    return times;
  };
  std::vector<double> anew = timeDraws(true), again = timeDraws(false);
  std::printf("glowing caption 300 x 60, radius 3, %d draws each:\n", Draws);
  std::printf("  made anew:   median %.3f ms, 90th percentile %.3f ms\n", bench::Median(anew),
              bench::Percentile(anew, 0.9));
  std::printf("  drawn again: median %.3f ms, 90th percentile %.3f ms\n", bench::Median(again),
              bench::Percentile(again, 0.9));
  std::printf("  weight tables built: %d\n", painter->Factory().TablesBuilt());
  painter->Release();
  return 0;
}
