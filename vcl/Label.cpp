/*
 * Measures and draws a caption with the same DrawTextW flags, so the size AdjustSize sets is the
 * size Paint needs. Changes that affect the measure (text, font, wrapping, accelerators) resize
 * and then repaint; alignment, layout and transparency only repaint.
 */
#include "vcl/Label.h"

#include <oleacc.h>

#include "vcl/GdiObjects.h"

namespace vcl {

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  FWidth = 65;
  FHeight = 17;
  FAutoSize = true;
}

void TLabel::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  Invalidate();
}

void TLabel::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  AdjustSize();
  Invalidate();
}

void TLabel::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool value) {
  if (value == FShowAccelChar) return;
  FShowAccelChar = value;
  AdjustSize();
  Invalidate();
}

// DT_SINGLELINE is not set, so line breaks in the caption count. DT_VCENTER and DT_BOTTOM need
// that flag, which is why Paint works out the vertical place itself.
UINT TLabel::TextFlags() const {
  UINT flags = DT_EXPANDTABS;
  if (FWordWrap) flags |= DT_WORDBREAK;
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  if (FAlignment == taRightJustify) flags |= DT_RIGHT;
  if (FAlignment == taCenter) flags |= DT_CENTER;
  return flags;
}

// An empty text still measures one line, so an empty label keeps its line's height.
RECT TLabel::MeasureText() {
  std::wstring text = FCaption.empty() ? L" " : FCaption;
  MemoryDC dc;
  // Declared after the device context, so the font is deselected before the context is deleted.
  SelectedObject font(dc.Get(), Font().Handle());
  RECT area = {0, 0, FWordWrap ? FWidth : 0, 0};
  DrawTextW(dc.Get(), text.c_str(), -1, &area, TextFlags() | DT_CALCRECT);
  return area;
}

void TLabel::AdjustSize() {
  // FAdjusting turns away a nested call while SetBounds runs.
  if (!FAutoSize || FAdjusting || (ComponentState() & csLoading)) return;
  FAdjusting = true;
  RECT needed = MeasureText();
  int width = FWordWrap ? FWidth : needed.right;
  int left = FLeft;
  // A right-aligned label that fits its text keeps its right edge.
  if (!FWordWrap && FAlignment == taRightJustify) left = FLeft + FWidth - width;
  SetBounds(left, FTop, width, needed.bottom);
  FAdjusting = false;
}

void TLabel::TextChanged() {
  AdjustSize();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustSize();
  Invalidate();
}

void TLabel::BoundsChanged(const RECT& oldBounds) {
  TGraphicControl::BoundsChanged(oldBounds);
  // Wrapped text takes another height at another width.
  if (FWordWrap && oldBounds.right - oldBounds.left != FWidth) AdjustSize();
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  RECT area = ClientRect();
  if (!FTransparent) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(area);
  }
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().Assign(Font());
  // Only the canvas's copy turns grey; the label's own font keeps its colour for when it is
  // enabled again.
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  HDC dc = canvas.Handle();
  SetBkMode(dc, TRANSPARENT);
  UINT flags = TextFlags();
  if (FLayout != tlTop) {
    RECT needed = area;
    DrawTextW(dc, FCaption.c_str(), -1, &needed, flags | DT_CALCRECT);
    // With 50 high and text of 20, spare is 30: centred text starts 15 down, bottom text 30. Text
    // taller than the label gives a negative spare and starts above it.
    int spare = (area.bottom - area.top) - (needed.bottom - needed.top);
    area.top += FLayout == tlCenter ? spare / 2 : spare;
  }
  DrawTextW(dc, FCaption.c_str(), -1, &area, flags);
}

void TLabel::GetAccessibleInfo(TAccessibleInfo& info) const {
  TGraphicControl::GetAccessibleInfo(info);
  info.Role = ROLE_SYSTEM_STATICTEXT;
  info.State |= STATE_SYSTEM_READONLY;
  // A name set explicitly wins. With accelerators off, '&' is ordinary text and stays in the name.
  if (AccessibleName().empty() && FShowAccelChar) info.Name = TextWithoutAccelerator(FCaption);
}

}  // namespace vcl
