#pragma once
#include <windows.h>

#include "vcl/Brush.h"
#include "vcl/Color.h"
#include "vcl/Font.h"
#include "vcl/Persistent.h"

namespace vcl {

class TBitmap;

// The raster operation of CopyRect, Draw and StretchDraw.
using TCopyMode = DWORD;
inline constexpr TCopyMode cmSrcCopy = SRCCOPY;
inline constexpr TCopyMode cmSrcPaint = SRCPAINT;
inline constexpr TCopyMode cmSrcAnd = SRCAND;
inline constexpr TCopyMode cmBlackness = BLACKNESS;
inline constexpr TCopyMode cmWhiteness = WHITENESS;

// A drawing surface over a device context, with a font, a brush and a copy mode. The
// font and brush are selected into the context when it is used (Handle and every drawing
// call) and put back when the context is released, so a foreign context (a window's, for
// the length of its paint) is handed back as it came.
class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;

  // The device context with the canvas's font (and its colour) and brush selected; made
  // first by canvases that own one (a bitmap's).
  HDC Handle();
  // Binds a device context that the caller owns; nullptr releases the bound one.
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont& Font() { return FFont; }
  void SetFont(const TFont& font) { FFont.Assign(font); }
  TBrush& Brush() { return FBrush; }
  void SetBrush(const TBrush& brush) { FBrush.Assign(brush); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode mode) { FCopyMode = mode; }

  // Fills with the brush; a clear brush fills nothing.
  void FillRect(const RECT& rect);
  // Copies `sourceRect` of `source` into `dest` with the copy mode, stretched when the
  // sizes differ.
  void CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect);
  // The whole bitmap at (x, y), pixel for pixel, with the copy mode.
  void Draw(int x, int y, TBitmap& bitmap);
  // The whole bitmap stretched into `rect`, with the copy mode.
  void StretchDraw(const RECT& rect, TBitmap& bitmap);

  TColor Pixel(int x, int y);
  void SetPixel(int x, int y, TColor color);

  const wchar_t* ClassName() const override { return L"TCanvas"; }

  // Fired after every drawing call of the canvas.
  TChangeEvent OnChange;

 protected:
  // A canvas that owns its device context makes it here and binds it with SetHandle.
  virtual void CreateHandle() {}
  HDC RequireHandle();
  void Changed();

 private:
  void SelectFont();
  void SelectBrush();
  void DeselectFont();
  void DeselectBrush();

  HDC FHandle = nullptr;
  HGDIOBJ FOldFont = nullptr;
  HGDIOBJ FOldBrush = nullptr;
  TFont FFont;
  TBrush FBrush;
  TCopyMode FCopyMode = cmSrcCopy;
};

}  // namespace vcl
