#include "effects/RadiateTextPainter.h"

#include <algorithm>

#include "effects/BitmapHelpers.h"

namespace k3307 {

using vcl::TBitmap;
using vcl::TCanvas;

namespace {

// A 32-bit picture of the glow rectangle, black, with the target's font in white.
void PrepareGlowBitmap(TBitmap& glow, const vcl::TFont& font, int width, int height) {
  glow.SetPixelFormat(vcl::pf32bit);
  glow.SetSize(width, height);
  TCanvas& canvas = glow.Canvas();
  canvas.Font().Assign(font);
  canvas.Brush().SetColor(vcl::clBlack);
  canvas.FillRect({0, 0, width, height});
  canvas.Font().SetColor(vcl::clWhite);
}

// The byte properties as the factory takes them: 0..255 as 0.0..1.0 in single precision.
float Fraction(std::uint8_t value) { return static_cast<float>(value / 255.0); }

}  // namespace

TRadiateTextPainter::TRadiateTextPainter() : FFactory(std::make_unique<OuterGlowFilterFactory>()) {}

TRadiateTextPainter::~TRadiateTextPainter() = default;

IntMap TRadiateTextPainter::ComputeGlowIntensity(TBitmap& glow, const RECT& full) {
  IntMap luminance = LuminanceMap(glow, full);
  int h = full.bottom - full.top, w = full.right - full.left;
  IntMap intensity(h, w);
  FFactory->SetSpread(Fraction(FSpread));
  FFactory->SetOpacity(Fraction(FOpacity));
  Filter* filter = FFactory->AcquireFilter(GlowRadius());
  ApplyFilter(*filter, luminance, 0, 0, h, w, intensity, 0, 0);
  FFactory->ReleaseFilter(filter);
  return intensity;
}

void TRadiateTextPainter::RenderGlow(TBitmap& glow, const RECT& full, vcl::TColor color) {
  IntMap intensity = ComputeGlowIntensity(glow, full);
  glow.Canvas().Brush().SetColor(color);
  glow.Canvas().FillRect(full);
  SetAlphaFromMap(glow, full, intensity);
}

// Either target: `bitmap` when drawing into a bitmap, else `canvas`.
template <typename Char>
void TRadiateTextPainter::DrawGlow(TCanvas* canvas, TBitmap* bitmap, const Char* text, const RECT& rect,
                                   UINT format, bool alphaOutput) {
  TCanvas& target = bitmap ? bitmap->Canvas() : *canvas;
  int w = std::max<int>(rect.right - rect.left, 0);
  int h = std::max<int>(rect.bottom - rect.top, 0);
  int r = GlowRadius();
  RECT full = {0, 0, w, h};
  RECT inner = {r, r, w - r, h - r};

  TBitmap glow;
  PrepareGlowBitmap(glow, target.Font(), w, h);
  if (w > 0 && h > 0) {
    DrawPlainText(glow.Canvas().Handle(), text, inner, format);
    RenderGlow(glow, full, target.Font().Color());
  }

  if (alphaOutput) {
    // The glow with its own alpha, copied rather than blended.
    if (bitmap) bitmap->SetPixelFormat(vcl::pf32bit);
    CopyBitmapToCanvas(target, rect, glow, {0, 0});
  } else if (bitmap) {
    BlendBitmapArea(*bitmap, rect, glow, {0, 0}, 255);
  } else {
    BlendBitmapOntoCanvas(*canvas, rect, glow, {0, 0}, 255);
  }
}

template <typename Char>
void TRadiateTextPainter::MeasureGlow(TCanvas& canvas, const Char* text, RECT& rect, UINT format) {
  TTextPainter::Measure(canvas, text, rect, format);
  if (rect.right - rect.left > 0 && rect.bottom - rect.top > 0) {
    rect.right += 2 * GlowRadius();
    rect.bottom += 2 * GlowRadius();
  }
}

void TRadiateTextPainter::Draw(TCanvas& canvas, const char* text, const RECT& rect, UINT format,
                               bool alphaOutput) {
  DrawGlow(&canvas, nullptr, text, rect, format, alphaOutput);
}

void TRadiateTextPainter::Draw(TCanvas& canvas, const wchar_t* text, const RECT& rect, UINT format,
                               bool alphaOutput) {
  DrawGlow(&canvas, nullptr, text, rect, format, alphaOutput);
}

void TRadiateTextPainter::Draw(TBitmap& bitmap, const char* text, const RECT& rect, UINT format,
                               bool alphaOutput) {
  DrawGlow(nullptr, &bitmap, text, rect, format, alphaOutput);
}

void TRadiateTextPainter::Draw(TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format,
                               bool alphaOutput) {
  DrawGlow(nullptr, &bitmap, text, rect, format, alphaOutput);
}

void TRadiateTextPainter::Measure(TCanvas& canvas, const char* text, RECT& rect, UINT format) {
  MeasureGlow(canvas, text, rect, format);
}

void TRadiateTextPainter::Measure(TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format) {
  MeasureGlow(canvas, text, rect, format);
}

void TRadiateTextPainter::Release() { delete this; }

}  // namespace k3307
