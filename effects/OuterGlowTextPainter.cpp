/*
 * Paints the text twice into one target, first as a glow in the glow colour, then plainly on top.
 * The overloads forward to two templates, so narrow and wide text, canvas and bitmap share one
 * path. Their last flag is ignored: both passes get false.
 */
#include "effects/OuterGlowTextPainter.h"

namespace k3307 {

using vcl::TBitmap;
using vcl::TCanvas;

// `canvas` is the target's own canvas (the bitmap's when the target is a bitmap).
template <typename Target, typename Char>
void TOuterGlowTextPainter::DrawOuterGlow(Target& target, TCanvas& canvas, const Char* text, const RECT& rect,
                                          UINT format) {
  int r = GlowRadius(), rx = FRadiation.x, ry = FRadiation.y;
  // Kept across the glow pass, which borrows the same font; otherwise the text would come out in
  // FColor too.
  vcl::TColor textColor = canvas.Font().Color();
  canvas.Font().SetColor(FColor);
  // For a rect of (0, 0, 100, 40), r = 5 and radiation (2, 3), the text gets (5, 5, 93, 32) and
  // the glow (2, 3, 100, 40). Inset by r, the glow box is (7, 8, 95, 35): the text's box moved by
  // (2, 3).
  RECT textRect = {rect.left + r, rect.top + r, rect.right - r - rx, rect.bottom - r - ry};
  RECT glowRect = {rect.left + rx, rect.top + ry, rect.right, rect.bottom};
  if (r != 0) TRadiateTextPainter::Draw(target, text, glowRect, format, false);
  canvas.Font().SetColor(textColor);
  TTextPainter::Draw(target, text, textRect, format, false);
}

template <typename Char>
void TOuterGlowTextPainter::MeasureOuterGlow(TCanvas& canvas, const Char* text, RECT& rect, UINT format) {
  TRadiateTextPainter::Measure(canvas, text, rect, format);
  // A box without width or height stays as measured, so radiation alone never gives it a size.
  if (rect.right != rect.left && rect.bottom != rect.top) {
    rect.right += FRadiation.x;
    rect.bottom += FRadiation.y;
  }
}

void TOuterGlowTextPainter::Draw(TCanvas& canvas, const char* text, const RECT& rect, UINT format, bool) {
  DrawOuterGlow(canvas, canvas, text, rect, format);
}

void TOuterGlowTextPainter::Draw(TCanvas& canvas, const wchar_t* text, const RECT& rect, UINT format, bool) {
  DrawOuterGlow(canvas, canvas, text, rect, format);
}

void TOuterGlowTextPainter::Draw(TBitmap& bitmap, const char* text, const RECT& rect, UINT format, bool) {
  DrawOuterGlow(bitmap, bitmap.Canvas(), text, rect, format);
}

void TOuterGlowTextPainter::Draw(TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format, bool) {
  DrawOuterGlow(bitmap, bitmap.Canvas(), text, rect, format);
}

void TOuterGlowTextPainter::Measure(TCanvas& canvas, const char* text, RECT& rect, UINT format) {
  MeasureOuterGlow(canvas, text, rect, format);
}

void TOuterGlowTextPainter::Measure(TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format) {
  MeasureOuterGlow(canvas, text, rect, format);
}

}  // namespace k3307
