// A glowing caption of 300 x 60 with radius 3, drawn again and again into a button-sized
// bitmap: the draw time, and that the weight table is built once.
#include <windows.h>

#include <cstdio>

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

  std::vector<double> times;
  for (int i = 0; i < Draws; ++i) {
    target.Assign(background);
    target.Canvas().Font().SetName(L"DFSC Sans Core104");
    target.Canvas().Font().SetHeight(20);
    target.Canvas().Font().SetColor(0x0D0D0D);
    times.push_back(bench::TimeRuns(1, [&](int) {
      painter->Draw(target, L"Go To Android Setup", {0, 0, 300, 60}, DT_CENTER | DT_SINGLELINE | DT_VCENTER, false);
    })[0]);
  }
  std::printf("glowing caption 300 x 60, radius 3, %d draws: median %.3f ms, 90th percentile %.3f ms, "
              "weight tables built: %d\n",
              Draws, bench::Median(times), bench::Percentile(times, 0.9), painter->Factory().TablesBuilt());
  painter->Release();
  return 0;
}
