#pragma once
#include <windows.h>

#include "vcl/Bitmap.h"
#include "vcl/Canvas.h"

namespace k3307 {

// The painter interface through which every caption is drawn, and its plain member: text
// with DrawTextA or DrawTextW on a transparent background, in the target's canvas font.
// Texts are NUL-terminated (narrow ones in the platform code page); `format` goes to
// DrawText unchanged; the caller's rectangle is never changed by Draw.
class TTextPainter {
 public:
  virtual void Draw(vcl::TCanvas& canvas, const char* text, const RECT& rect, UINT format, bool alphaOutput);
  virtual void Draw(vcl::TCanvas& canvas, const wchar_t* text, const RECT& rect, UINT format,
                    bool alphaOutput);
  virtual void Draw(vcl::TBitmap& bitmap, const char* text, const RECT& rect, UINT format, bool alphaOutput);
  virtual void Draw(vcl::TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format,
                    bool alphaOutput);
  // Grows or shrinks `rect` to what Draw needs with the canvas font.
  virtual void Measure(vcl::TCanvas& canvas, const char* text, RECT& rect, UINT format);
  virtual void Measure(vcl::TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format);
  // Gives the painter back: plain painters are owned elsewhere and stay; the glowing ones
  // destroy themselves.
  virtual void Release();
  virtual ~TTextPainter() = default;
};

// DrawTextA or DrawTextW, for either width of text; a null text draws nothing.
void DrawPlainText(HDC dc, const char* text, RECT rect, UINT format);
void DrawPlainText(HDC dc, const wchar_t* text, RECT rect, UINT format);

}  // namespace k3307
