// BlendBitmapArea of a 1920 x 1080 32-bit picture over a 24-bit one, against the
// platform's AlphaBlend on the same pixels, and a check that every result byte is the
// formula's. Made-up alpha (a skin-like mix, uniformly random), then the real skin: each
// page picture of the stage over the window background, as an image control blends it
// (its own opacity, and half of it as a fading one would).
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "bench/effects/Timing.h"
#include "common/ProgramDirectory.h"
#include "effects/BitmapHelpers.h"
#include "effects/PngManager.h"
#include "vcl/Canvas.h"

using namespace k3307;
using vcl::TBitmap;

namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int Runs = 15;

// A skin-like picture: a third transparent, a third opaque, a third in between.
void FillSource(TBitmap& source, bool uniformAlpha) {
  std::mt19937 random(7);
  for (int y = 0; y < Height; ++y) {
    BYTE* p = source.ScanLine(y);
    for (int x = 0; x < Width; ++x, p += 4) {
      p[0] = static_cast<BYTE>(random()), p[1] = static_cast<BYTE>(random()), p[2] = static_cast<BYTE>(random());
      unsigned pick = random() % 3;
      p[3] = uniformAlpha ? static_cast<BYTE>(random()) : pick == 0 ? 0 : pick == 1 ? 255 : static_cast<BYTE>(random());
    }
  }
}

void FillDestination(TBitmap& dest) {
  std::mt19937 random(11);
  for (int y = 0; y < Height; ++y) {
    BYTE* p = dest.ScanLine(y);
    for (int i = 0; i < Width * 3; ++i) p[i] = static_cast<BYTE>(random());
  }
}

long Mismatches(const TBitmap& source, const TBitmap& before, const TBitmap& after, BYTE opacity) {
  long wrong = 0;
  double k = opacity / 255.0;
  for (int y = 0; y < Height; ++y) {
    const BYTE* s = source.ScanLine(y);
    const BYTE* d = before.ScanLine(y);
    const BYTE* r = after.ScanLine(y);
    for (int x = 0; x < Width; ++x, s += 4, d += 3, r += 3) {
      double a = s[3] / 255.0;
      for (int c = 0; c < 3; ++c) {
        int expected = static_cast<int>(std::trunc(s[c] * (k * a) + d[c] * (1.0 - a)));
        if (r[c] != expected) ++wrong;
      }
    }
  }
  return wrong;
}

// Both blends of `source` over `background` at `opacity`, taking turns run by run.
void Measure(const char* label, const TBitmap& source, const TBitmap& background, BYTE opacity) {
  TBitmap ours, platform;
  BLENDFUNCTION blend = {AC_SRC_OVER, 0, opacity, AC_SRC_ALPHA};
  std::vector<double> oursTimes, platformTimes;
  for (int i = 0; i < Runs; ++i) {
    ours.Assign(background);
    oursTimes.push_back(bench::TimeRuns(1, [&](int) {
      BlendBitmapArea(ours, {0, 0, Width, Height}, source, {0, 0}, opacity);
    })[0]);
    platform.Assign(background);
    HDC to = platform.Canvas().Handle();
    HDC from = const_cast<TBitmap&>(source).Canvas().Handle();
    platformTimes.push_back(bench::TimeRuns(1, [&](int) {
      AlphaBlend(to, 0, 0, Width, Height, from, 0, 0, Width, Height, blend);
      GdiFlush();
    })[0]);
  }
  long wrong = Mismatches(source, background, ours, opacity);
  double a = bench::Median(oursTimes), b = bench::Median(platformTimes);
  std::printf("%s, opacity %d: BlendBitmapArea median %.2f ms, AlphaBlend median %.2f ms, ratio %.2f; "
              "bytes off the formula: %ld\n",
              label, opacity, a, b, a / b, wrong);
}

void MeasureMadeUp(const char* label, bool uniformAlpha) {
  TBitmap source(Width, Height, vcl::pf32bit), background(Width, Height, vcl::pf24bit);
  FillSource(source, uniformAlpha);
  FillDestination(background);
  Measure(label, source, background, 255);
  Measure(label, source, background, 128);
}

bool IsFile(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The window background as the form shows it (24 bits), and each page picture over it.
void MeasureSkin() {
  std::wstring resource = DirectoryOf(ProgramDirectory()) + L"\\stage\\resource\\";
  if (!IsFile(resource + L"OOBE BG color.png")) {
    std::printf("the stage's skin: not found beside the benchmarks, skipped\n");
    return;
  }
  TBitmap background;
  LoadPngFile(resource + L"OOBE BG color.png", background);
  background.SetPixelFormat(vcl::pf24bit);
  for (const wchar_t* page : {L"tavi_omni_oobe_0_welcom_bg.png", L"tavi_omni_oobe_1_bg.png"}) {
    TBitmap picture;
    LoadPngFile(resource + page, picture);
    long between = 0;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) between += picture.ScanLine(y)[4 * x + 3] != 255;
    std::string label = "skin page " + std::string(page, page + std::wcslen(page)) + " over the window background (" +
                        std::to_string(between) + " pixels below full alpha)";
    Measure(label.c_str(), picture, background, 255);
    Measure(label.c_str(), picture, background, 128);
  }
}

}  // namespace

int main() {
  std::printf("blend 1920 x 1080, 32-bit over 24-bit, %d runs each, taking turns\n", Runs);
  MeasureMadeUp("skin-like alpha (1/3 clear, 1/3 opaque)", false);
  MeasureMadeUp("uniformly random alpha", true);
  MeasureSkin();
  return 0;
}
