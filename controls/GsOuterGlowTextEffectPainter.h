#pragma once
#include "effects/TextPainter.h"

namespace k3307 {

class GsTextRadiationEffect;

// Draws through a text effect: its font on the target, its caption offset (for bitmap
// targets), then its glow painter. Belongs to the effect; Release does nothing.
class GsOuterGlowTextEffectPainter : public TTextPainter {
 public:
  explicit GsOuterGlowTextEffectPainter(GsTextRadiationEffect& effect) : FEffect(effect) {}

  void Draw(vcl::TCanvas& canvas, const char* text, const RECT& rect, UINT format, bool alphaOutput) override;
  void Draw(vcl::TCanvas& canvas, const wchar_t* text, const RECT& rect, UINT format,
            bool alphaOutput) override;
  // With an offset the caption is drawn shifted on a copy of the bitmap and only `rect`
  // is copied back: it is cut at the rectangle and nothing outside changes.
  void Draw(vcl::TBitmap& bitmap, const char* text, const RECT& rect, UINT format, bool alphaOutput) override;
  void Draw(vcl::TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format,
            bool alphaOutput) override;
  // The glow painter's measure in the effect's font; the offset is not added.
  void Measure(vcl::TCanvas& canvas, const char* text, RECT& rect, UINT format) override;
  void Measure(vcl::TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format) override;

 private:
  template <typename Char>
  void DrawOnBitmap(vcl::TBitmap& bitmap, const Char* text, const RECT& rect, UINT format, bool alphaOutput);

  GsTextRadiationEffect& FEffect;
};

}  // namespace k3307
