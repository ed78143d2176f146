/*
 * Sets the effect's font on the target canvas and forwards the call to the effect's glow painter.
 * The bitmap overloads of Draw share DrawOnBitmap, which alone applies the offset; the canvas
 * overloads draw at the given rectangle. Font, offset and glow are read from FEffect at every
 * call, so nothing has to be refreshed here after the effect changes.
 */
#include "controls/GsOuterGlowTextEffectPainter.h"

#include "controls/GsTextRadiationEffect.h"
#include "effects/BitmapHelpers.h"

namespace k3307 {

template <typename Char>
void GsOuterGlowTextEffectPainter::DrawOnBitmap(vcl::TBitmap& bitmap, const Char* text, const RECT& rect,
                                                UINT format, bool alphaOutput) {
  TOuterGlowTextPainter& glow = FEffect.GlowPainter();
  int dx = FEffect.OffsetX(), dy = FEffect.OffsetY();
  // Without an offset nothing has to be cut, so the copy is spared and the glow goes straight onto
  // the bitmap.
  if (dx == 0 && dy == 0) {
    bitmap.Canvas().Font().Assign(FEffect.Font());
    glow.Draw(bitmap, text, rect, format, alphaOutput);
    return;
  }
  vcl::TBitmap copy;
  // The copy starts with the target's pixels, so the glow blends over the real background and the
  // copy back restores whatever the text did not touch.
  copy.Assign(bitmap);
  copy.Canvas().Font().Assign(FEffect.Font());
  // With rect {10, 5, 60, 25} and offsets 2 and 1 the text is laid out in {12, 6, 62, 26}, but
  // only columns 10 to 59 and rows 5 to 24 are copied back.
  RECT moved = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
  glow.Draw(copy, text, moved, format, alphaOutput);
  // The source corner is that of rect, not of moved; taking it from moved would cancel the shift.
  CopyBitmapToCanvas(bitmap.Canvas(), rect, copy, {rect.left, rect.top});
}

void GsOuterGlowTextEffectPainter::Draw(vcl::TCanvas& canvas, const char* text, const RECT& rect, UINT format,
                                        bool alphaOutput) {
  canvas.Font().Assign(FEffect.Font());
  FEffect.GlowPainter().Draw(canvas, text, rect, format, alphaOutput);
}

void GsOuterGlowTextEffectPainter::Draw(vcl::TCanvas& canvas, const wchar_t* text, const RECT& rect, UINT format,
                                        bool alphaOutput) {
  canvas.Font().Assign(FEffect.Font());
  FEffect.GlowPainter().Draw(canvas, text, rect, format, alphaOutput);
}

void GsOuterGlowTextEffectPainter::Draw(vcl::TBitmap& bitmap, const char* text, const RECT& rect, UINT format,
                                        bool alphaOutput) {
  DrawOnBitmap(bitmap, text, rect, format, alphaOutput);
}

void GsOuterGlowTextEffectPainter::Draw(vcl::TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format,
                                        bool alphaOutput) {
  DrawOnBitmap(bitmap, text, rect, format, alphaOutput);
}

void GsOuterGlowTextEffectPainter::Measure(vcl::TCanvas& canvas, const char* text, RECT& rect, UINT format) {
  // The font has to be set before measuring, or the size would be that of whatever font the canvas
  // had.
  canvas.Font().Assign(FEffect.Font());
  FEffect.GlowPainter().Measure(canvas, text, rect, format);
}

void GsOuterGlowTextEffectPainter::Measure(vcl::TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format) {
  canvas.Font().Assign(FEffect.Font());
  FEffect.GlowPainter().Measure(canvas, text, rect, format);
}

}  // namespace k3307
