#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "effects/OuterGlowFilterFactory.h"
#include "effects/TextPainter.h"

namespace k3307 {

// Draws only the glow of a text: the text rendered white on black, r pixels clear of every
// edge, its luminance dilated by the glow filter, used as the alpha of a picture in the
// target's font colour and blended over the target. The last glow is kept: drawn again
// from the same text, font, colour, size and settings (a button repainted as the pointer
// comes and goes), it is only blended again.
class TRadiateTextPainter : public TTextPainter {
 public:
  TRadiateTextPainter();
  ~TRadiateTextPainter() override;

  void Draw(vcl::TCanvas& canvas, const char* text, const RECT& rect, UINT format, bool alphaOutput) override;
  void Draw(vcl::TCanvas& canvas, const wchar_t* text, const RECT& rect, UINT format,
            bool alphaOutput) override;
  void Draw(vcl::TBitmap& bitmap, const char* text, const RECT& rect, UINT format, bool alphaOutput) override;
  void Draw(vcl::TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format,
            bool alphaOutput) override;
  // The text's rectangle with room for the inset on both sides (2 x Radius).
  void Measure(vcl::TCanvas& canvas, const char* text, RECT& rect, UINT format) override;
  void Measure(vcl::TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format) override;
  void Release() override;

  std::uint8_t Opacity() const { return FOpacity; }
  void SetOpacity(std::uint8_t value) { FOpacity = value; }
  // The property as set; the painters draw and measure with GlowRadius.
  int Radius() const { return FRadius; }
  void SetRadius(int value) { FRadius = value; }
  std::uint8_t Spread() const { return FSpread; }
  void SetSpread(std::uint8_t value) { FSpread = value; }
  // The painter's own glow filter factory, whose weight table survives between draws.
  OuterGlowFilterFactory& Factory() { return *FFactory; }

 protected:
  // The radius every draw and measure uses: a negative one counts as 0. The control kit's
  // radius property is unsigned, so a value of 2^31 or more arrives here negative.
  int GlowRadius() const { return std::max(FRadius, 0); }

 private:
  IntMap ComputeGlowIntensity(vcl::TBitmap& glow, const RECT& full);
  void RenderGlow(vcl::TBitmap& glow, const RECT& full, vcl::TColor color);
  template <typename Char>
  void DrawGlow(vcl::TCanvas* canvas, vcl::TBitmap* bitmap, const Char* text, const RECT& rect, UINT format,
                bool alphaOutput);
  template <typename Char>
  void MeasureGlow(vcl::TCanvas& canvas, const Char* text, RECT& rect, UINT format);

  // Everything a glow is made from.
  struct GlowSource {
    std::wstring text;  // a narrow text widened byte for byte
    bool wide = false;
    LOGFONTW font = {};
    vcl::TColor color = 0;
    int width = 0, height = 0;
    UINT format = 0;
    std::uint8_t opacity = 0, spread = 0;
    int radius = 0;
    bool SameAs(const GlowSource& other) const;
  };
  template <typename Char>
  GlowSource SourceOf(vcl::TCanvas& target, const Char* text, int width, int height, UINT format) const;

  std::uint8_t FOpacity = 255;
  int FRadius = 0;
  std::uint8_t FSpread = 0;
  std::unique_ptr<OuterGlowFilterFactory> FFactory;
  vcl::TBitmap FGlow;
  std::optional<GlowSource> FGlowSource;
};

}  // namespace k3307
