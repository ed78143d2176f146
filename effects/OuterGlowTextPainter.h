#pragma once
#include "effects/RadiateTextPainter.h"
#include "vcl/Color.h"

namespace k3307 {

// A text on top of its own glow: the glow in Color, its text box shifted by (RadiationX,
// RadiationY) against the text's, then the text in the target's font colour. Radius 0
// draws no glow at all.
class TOuterGlowTextPainter : public TRadiateTextPainter {
 public:
  void Draw(vcl::TCanvas& canvas, const char* text, const RECT& rect, UINT format, bool alphaOutput) override;
  void Draw(vcl::TCanvas& canvas, const wchar_t* text, const RECT& rect, UINT format,
            bool alphaOutput) override;
  void Draw(vcl::TBitmap& bitmap, const char* text, const RECT& rect, UINT format, bool alphaOutput) override;
  void Draw(vcl::TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format,
            bool alphaOutput) override;
  // The glow painter's measure plus the radiation.
  void Measure(vcl::TCanvas& canvas, const char* text, RECT& rect, UINT format) override;
  void Measure(vcl::TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format) override;

  vcl::TColor Color() const { return FColor; }
  void SetColor(vcl::TColor value) { FColor = value; }
  int RadiationX() const { return FRadiation.x; }
  void SetRadiationX(int value) { FRadiation.x = value; }
  int RadiationY() const { return FRadiation.y; }
  void SetRadiationY(int value) { FRadiation.y = value; }

 private:
  template <typename Target, typename Char>
  void DrawOuterGlow(Target& target, vcl::TCanvas& canvas, const Char* text, const RECT& rect, UINT format);
  template <typename Char>
  void MeasureOuterGlow(vcl::TCanvas& canvas, const Char* text, RECT& rect, UINT format);

  vcl::TColor FColor = 0x00BFFFFF;
  POINT FRadiation = {0, 0};
};

}  // namespace k3307
