/*
 * Keeps a fill colour and style and makes the platform brush only when Handle is asked for one; a
 * setter that changes something, and Assign, drop it and tell the listener.
 */
#include "vcl/Brush.h"

namespace vcl {

void TBrush::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == FStyle) return;
  FStyle = style;
  Changed();
}

HBRUSH TBrush::Handle() const {
  // The stock brush is the platform's, so it stays out of FHandle.
  if (FStyle == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (!FHandle) FHandle.Reset(CreateSolidBrush(ColorToRGB(FColor)));
  return FHandle.Get();
}

void TBrush::Assign(const TPersistent* source) {
  const auto* brush = dynamic_cast<const TBrush*>(source);
  if (!brush) return TPersistent::Assign(source);
  if (brush == this) return;
  FColor = brush->FColor;
  FStyle = brush->FStyle;
  Changed();
}

void TBrush::Changed() {
  // The listening canvas deselects the old brush before it goes.
  UniqueBrush old = std::move(FHandle);
  if (OnChange) OnChange(this);
}

}  // namespace vcl
