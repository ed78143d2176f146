/*
 * Draws on a device context that is bound from outside or made on first use by CreateHandle. Each
 * drawing call goes through Handle, which selects the font and brush if they are not selected yet.
 * A change to either one only deselects it, so the next call picks up the new object. The
 * context's own objects are kept in FOldFont and FOldBrush and go back before another context is
 * bound.
 */
#include "vcl/Canvas.h"

#include "vcl/Bitmap.h"
#include "vcl/Exceptions.h"

namespace vcl {

TCanvas::TCanvas() {
  FFont.OnChange = [this](TPersistent*) { DeselectFont(); };
  FBrush.OnChange = [this](TPersistent*) { DeselectBrush(); };
}

// Runs before FFont and FBrush are destroyed, so their objects are no longer selected when they
// go.
TCanvas::~TCanvas() { SetHandle(nullptr); }

HDC TCanvas::Handle() {
  HDC dc = RequireHandle();
  if (!FOldFont) SelectFont();
  if (!FOldBrush) SelectBrush();
  return dc;
}

void TCanvas::SetHandle(HDC dc) {
  if (dc == FHandle) return;
  if (FHandle) {
    // The deselect calls work on FHandle, so they must come before it is replaced.
    DeselectFont();
    DeselectBrush();
  }
  FHandle = dc;
}

HDC TCanvas::RequireHandle() {
  // CreateHandle reports success only by binding a context through SetHandle; the base one binds
  // nothing, so the second test raises.
  if (!FHandle) CreateHandle();
  if (!FHandle) throw EInvalidGraphic(L"Canvas does not allow drawing");
  return FHandle;
}

void TCanvas::SelectFont() {
  FOldFont = SelectObject(FHandle, FFont.Handle());
  SetTextColor(FHandle, ColorToRGB(FFont.Color()));
}

void TCanvas::SelectBrush() {
  FOldBrush = SelectObject(FHandle, FBrush.Handle());
  SetBkColor(FHandle, ColorToRGB(FBrush.Color()));
  SetBkMode(FHandle, FBrush.Style() == bsClear ? TRANSPARENT : OPAQUE);
}

void TCanvas::DeselectFont() {
  if (!FOldFont) return;
  SelectObject(FHandle, FOldFont);
  FOldFont = nullptr;
}

void TCanvas::DeselectBrush() {
  if (!FOldBrush) return;
  SelectObject(FHandle, FOldBrush);
  FOldBrush = nullptr;
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::FillRect(const RECT& rect) {
  HDC dc = Handle();
  if (FBrush.Style() != bsClear) ::FillRect(dc, &rect, FBrush.Handle());
  // Reported even when a clear brush filled nothing.
  Changed();
}

void TCanvas::CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect) {
  HDC to = Handle();
  HDC from = source.Handle();
  int width = dest.right - dest.left;
  int height = dest.bottom - dest.top;
  int sourceWidth = sourceRect.right - sourceRect.left;
  int sourceHeight = sourceRect.bottom - sourceRect.top;
  if (width == sourceWidth && height == sourceHeight) {
    BitBlt(to, dest.left, dest.top, width, height, from, sourceRect.left, sourceRect.top, FCopyMode);
  } else {
    // Dropped rows and columns are simply left out, not blended: 20 pixels shrunk to 10 keep only
    // original colours.
    SetStretchBltMode(to, COLORONCOLOR);
    StretchBlt(to, dest.left, dest.top, width, height, from, sourceRect.left, sourceRect.top,
               sourceWidth, sourceHeight, FCopyMode);
  }
  Changed();
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  RECT dest = {x, y, x + bitmap.Width(), y + bitmap.Height()};
  CopyRect(dest, bitmap.Canvas(), {0, 0, bitmap.Width(), bitmap.Height()});
}

void TCanvas::StretchDraw(const RECT& rect, TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  HDC to = Handle();
  SetStretchBltMode(to, COLORONCOLOR);
  StretchBlt(to, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
             bitmap.Canvas().Handle(), 0, 0, bitmap.Width(), bitmap.Height(), FCopyMode);
  Changed();
}

// Outside the clipping region GetPixel gives CLR_INVALID, which arrives here as -1.
TColor TCanvas::Pixel(int x, int y) { return static_cast<TColor>(GetPixel(Handle(), x, y)); }

void TCanvas::SetPixel(int x, int y, TColor color) {
  SetPixelV(Handle(), x, y, ColorToRGB(color));
  Changed();
}

}  // namespace vcl
