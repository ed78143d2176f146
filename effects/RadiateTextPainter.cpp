/*
 * Turns a text into a coloured glow and puts it on a canvas or a bitmap. The Draw overloads meet
 * in DrawGlow, which describes the request as a GlowSource and rebuilds FGlow only if that differs
 * from the kept FGlowSource. A rebuild draws the text white on black, filters its luminance and
 * makes the result the alpha of a plain colour. A new setting that changes the look must also
 * enter GlowSource, SourceOf and SameAs, or an outdated glow is drawn.
 */
#include "effects/RadiateTextPainter.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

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
  // Set after Assign, which brings the target's own colour along; the luminance must come from
  // white text.
  canvas.Font().SetColor(vcl::clWhite);
}

// Compared field by field because the characters behind the face name's NUL may differ between
// equal fonts; wcsncmp stops at the NUL.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
         std::wcsncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

std::wstring Widened(const wchar_t* text) { return text; }
// Each byte becomes one character with no code page involved. That is enough for comparing; the
// drawing uses the original text.
std::wstring Widened(const char* text) {
  std::string_view bytes(text);
  return std::wstring(bytes.begin(), bytes.end());
}

// The byte properties as the factory takes them: 0..255 as 0.0..1.0 in single precision.
float Fraction(std::uint8_t value) { return static_cast<float>(value / 255.0); }

}  // namespace

TRadiateTextPainter::TRadiateTextPainter() : FFactory(std::make_unique<OuterGlowFilterFactory>()) {}

TRadiateTextPainter::~TRadiateTextPainter() = default;

// Gives one alpha value per pixel of `full`. Sizes are passed height first, then width. Spread and
// opacity are handed to the factory before the filter is acquired, as fractions: 51 becomes 0.2.
// The filter goes back to the factory once it has been applied.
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

// The order matters: the intensity is taken from the white text before the fill paints over it,
// and the alpha is set last because GDI fills do not maintain an alpha channel.
void TRadiateTextPainter::RenderGlow(TBitmap& glow, const RECT& full, vcl::TColor color) {
  IntMap intensity = ComputeGlowIntensity(glow, full);
  glow.Canvas().Brush().SetColor(color);
  glow.Canvas().FillRect(full);
  SetAlphaFromMap(glow, full, intensity);
}

// The position is not compared, only width and height, so a text that merely moved reuses its
// glow.
bool TRadiateTextPainter::GlowSource::SameAs(const GlowSource& other) const {
  return text == other.text && wide == other.wide && SameFont(font, other.font) && color == other.color &&
         width == other.width && height == other.height && format == other.format && opacity == other.opacity &&
         spread == other.spread && radius == other.radius;
}

// The font is compared by the record behind its GDI handle. That record holds no colour, so the
// colour is noted separately.
template <typename Char>
TRadiateTextPainter::GlowSource TRadiateTextPainter::SourceOf(TCanvas& target, const Char* text, int width,
                                                              int height, UINT format) const {
  GlowSource source;
  source.text = Widened(text);
  // Keeps a narrow and a wide text of the same characters apart, since they are drawn by different
  // functions.
  source.wide = sizeof(Char) == sizeof(wchar_t);
  GetObjectW(target.Font().Handle(), sizeof source.font, &source.font);
  source.color = target.Font().Color();
  source.width = width;
  source.height = height;
  source.format = format;
  source.opacity = FOpacity;
  source.spread = FSpread;
  source.radius = GlowRadius();
  return source;
}

// Either target: `bitmap` when drawing into a bitmap, else `canvas`.
template <typename Char>
void TRadiateTextPainter::DrawGlow(TCanvas* canvas, TBitmap* bitmap, const Char* text, const RECT& rect,
                                   UINT format, bool alphaOutput) {
  TCanvas& target = bitmap ? bitmap->Canvas() : *canvas;
  // A rectangle turned inside out counts as empty.
  int w = std::max<int>(rect.right - rect.left, 0);
  int h = std::max<int>(rect.bottom - rect.top, 0);
  int r = GlowRadius();
  RECT full = {0, 0, w, h};
  // The inset undoes what MeasureGlow adds: with radius 3, a text of 94 x 24 is measured as 100 x
  // 30, and {3, 3, 97, 27} is 94 x 24 again.
  RECT inner = {r, r, w - r, h - r};

  GlowSource source = SourceOf(target, text, w, h, format);
  if (!FGlowSource || !FGlowSource->SameAs(source)) {
    FGlowSource.reset();  // until the new glow is whole
    PrepareGlowBitmap(FGlow, target.Font(), w, h);
    // An empty area skips text and filter but is still remembered as a finished glow.
    if (w > 0 && h > 0) {
      DrawPlainText(FGlow.Canvas().Handle(), text, inner, format);
      RenderGlow(FGlow, full, target.Font().Color());
    }
    FGlowSource = std::move(source);
  }
  TBitmap& glow = FGlow;

  if (alphaOutput) {
    // The glow with its own alpha, copied rather than blended.
    if (bitmap) bitmap->SetPixelFormat(vcl::pf32bit);
    // Replaces the pixels under `rect`, alpha included. A bitmap target has been made 32-bit first
    // so that it can hold that alpha.
    CopyBitmapToCanvas(target, rect, glow, {0, 0});
  } else if (bitmap) {
    BlendBitmapArea(*bitmap, rect, glow, {0, 0}, 255);
  } else {
    BlendBitmapOntoCanvas(*canvas, rect, glow, {0, 0}, 255);
  }
}

template <typename Char>
void TRadiateTextPainter::MeasureGlow(TCanvas& canvas, const Char* text, RECT& rect, UINT format) {
  // The qualified call bypasses the virtual Measure, which would lead straight back here.
  TTextPainter::Measure(canvas, text, rect, format);
  // An empty measurement gets no room for a glow and stays empty. Otherwise only the right and
  // bottom edges move.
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

// Needs a painter made with `new`, and nothing may touch it after this call.
void TRadiateTextPainter::Release() { delete this; }

}  // namespace k3307
