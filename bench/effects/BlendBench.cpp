// BlendBitmapArea of a 1920 x 1080 32-bit picture over a 24-bit one, against the
// platform's AlphaBlend on the same pixels, and a check that every result byte is the
// formula's.
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "bench/effects/Timing.h"
#include "effects/BitmapHelpers.h"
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

void Measure(const char* label, bool uniformAlpha) {
  TBitmap source(Width, Height, vcl::pf32bit), background(Width, Height, vcl::pf24bit);
  FillSource(source, uniformAlpha);
  FillDestination(background);
  TBitmap ours, platform;

  std::vector<double> oursTimes;
  for (int i = 0; i < Runs; ++i) {
    ours.Assign(background);
    oursTimes.push_back(bench::TimeRuns(1, [&](int) {
      BlendBitmapArea(ours, {0, 0, Width, Height}, source, {0, 0}, 255);
    })[0]);
  }

  BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  std::vector<double> platformTimes;
  for (int i = 0; i < Runs; ++i) {
    platform.Assign(background);
    HDC to = platform.Canvas().Handle();
    HDC from = source.Canvas().Handle();
    platformTimes.push_back(bench::TimeRuns(1, [&](int) {
      AlphaBlend(to, 0, 0, Width, Height, from, 0, 0, Width, Height, blend);
      GdiFlush();
    })[0]);
  }

  long wrong = Mismatches(source, background, ours, 255);
  TBitmap faded;
  faded.Assign(background);
  BlendBitmapArea(faded, {0, 0, Width, Height}, source, {0, 0}, 128);
  long wrongFaded = Mismatches(source, background, faded, 128);

  double a = bench::Median(oursTimes), b = bench::Median(platformTimes);
  std::printf("%s: BlendBitmapArea median %.2f ms, AlphaBlend median %.2f ms, ratio %.2f; "
              "bytes off the formula: %ld (opacity 255), %ld (opacity 128)\n",
              label, a, b, a / b, wrong, wrongFaded);
}

}  // namespace

int main() {
  std::printf("blend 1920 x 1080, 32-bit over 24-bit, %d runs each\n", Runs);
  Measure("skin-like alpha (1/3 clear, 1/3 opaque)", false);
  Measure("uniformly random alpha", true);
  return 0;
}
