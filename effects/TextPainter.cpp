/*
 * Draws and measures captions as plain text through GDI. The Draw overloads all end in
 * DrawPlainText with the target's canvas handle and ignore the alpha flag. The glow painter builds
 * on the same DrawPlainText and Measure.
 */
#include "effects/TextPainter.h"

namespace k3307 {

// `rect` is a copy because DrawText writes to its rectangle under DT_CALCRECT. The device context
// is left in transparent background mode.
void DrawPlainText(HDC dc, const char* text, RECT rect, UINT format) {
  SetBkMode(dc, TRANSPARENT);
  if (text) DrawTextA(dc, text, -1, &rect, format);
}

void DrawPlainText(HDC dc, const wchar_t* text, RECT rect, UINT format) {
  SetBkMode(dc, TRANSPARENT);
  if (text) DrawTextW(dc, text, -1, &rect, format);
}

void TTextPainter::Draw(vcl::TCanvas& canvas, const char* text, const RECT& rect, UINT format, bool) {
  DrawPlainText(canvas.Handle(), text, rect, format);
}

void TTextPainter::Draw(vcl::TCanvas& canvas, const wchar_t* text, const RECT& rect, UINT format, bool) {
  DrawPlainText(canvas.Handle(), text, rect, format);
}

void TTextPainter::Draw(vcl::TBitmap& bitmap, const char* text, const RECT& rect, UINT format, bool) {
  DrawPlainText(bitmap.Canvas().Handle(), text, rect, format);
}

void TTextPainter::Draw(vcl::TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format, bool) {
  DrawPlainText(bitmap.Canvas().Handle(), text, rect, format);
}

// DT_CALCRECT makes DrawText set the rectangle and draw nothing. A null text is measured as an
// empty one.
void TTextPainter::Measure(vcl::TCanvas& canvas, const char* text, RECT& rect, UINT format) {
  DrawTextA(canvas.Handle(), text ? text : "", -1, &rect, format | DT_CALCRECT);
}

void TTextPainter::Measure(vcl::TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format) {
  DrawTextW(canvas.Handle(), text ? text : L"", -1, &rect, format | DT_CALCRECT);
}

void TTextPainter::Release() {}

}  // namespace k3307
