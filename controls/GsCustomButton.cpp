#include "controls/GsCustomButton.h"

#include <string>

#include "controls/GsStates.h"
#include "effects/BitmapHelpers.h"

namespace k3307 {

int ButtonState(bool enabled, bool focused, bool mouseInside, bool mousePressed, bool keyPressed) {
  if (!enabled) return gsDisabled;
  // Focus outranks a press: a focused button never shows Sunken.
  if (focused) return mouseInside ? gsActive : gsFocused;
  if (keyPressed) return gsSunken;
  if (mouseInside) return mousePressed ? gsSunken : gsHovered;
  return gsRaised;
}

GsCustomButton::GsCustomButton(vcl::TComponent* owner)
    : GsCustomControl(owner), FTextMargins(std::make_unique<GsTextMargins>()) {
  SetControlStyle(ControlStyle() | vcl::csOpaque);
  SetAutoSize(true);
}

GsCustomButton::~GsCustomButton() = default;

void GsCustomButton::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  Invalidate();
}

void GsCustomButton::SetAlignment(vcl::TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Invalidate();
}

void GsCustomButton::SetLayout(vcl::TTextLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  Invalidate();
}

void GsCustomButton::SetInputBkgnd(vcl::TBitmap* background) {
  if (background == FInputBkgnd) return;
  FInputBkgnd = background;
  Repaint();
}

RECT GsCustomButton::GetTextRect() const {
  RECT rect = ClientRect();
  rect.left += FTextMargins->Left();
  rect.top += FTextMargins->Top();
  rect.right -= FTextMargins->Right();
  rect.bottom -= FTextMargins->Bottom();
  return rect;
}

UINT GsCustomButton::GetTextFlags() const {
  UINT flags = 0;
  switch (FAlignment) {
    case vcl::taLeftJustify: flags |= DT_LEFT; break;
    case vcl::taRightJustify: flags |= DT_RIGHT; break;
    case vcl::taCenter: flags |= DT_CENTER; break;
  }
  switch (FLayout) {
    case vcl::tlTop: flags |= DT_TOP; break;
    case vcl::tlCenter: flags |= DT_VCENTER; break;
    case vcl::tlBottom: flags |= DT_BOTTOM; break;
  }
  flags |= FWordWrap ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
  return flags;
}

void GsCustomButton::DrawCaption(vcl::TBitmap& bitmap, int state) {
  RECT rect = GetTextRect();
  UINT flags = GetTextFlags();
  vcl::TCanvas& canvas = bitmap.Canvas();
  canvas.Font().Assign(Font());
  if (!Enabled()) canvas.Font().SetColor(vcl::clGrayText);
  TTextPainter& painter = GetTextPainter(state);
  std::wstring caption = Caption();
  // The text call places only single lines vertically; wrapped text is placed here.
  if (FWordWrap && FLayout != vcl::tlTop) {
    RECT measured = rect;
    painter.Measure(canvas, caption.c_str(), measured, flags);
    int textHeight = measured.bottom - measured.top;
    int boxHeight = rect.bottom - rect.top;
    if (textHeight < boxHeight) rect.top += FLayout == vcl::tlCenter ? (boxHeight - textHeight) / 2 : boxHeight - textHeight;
  }
  painter.Draw(bitmap, caption.c_str(), rect, flags, false);
}

void GsCustomButton::ComposeAndDraw(vcl::TBitmap& state, int index) {
  // Nothing to show: an empty Raised ends the fall-back, and the button stays unpainted.
  if (state.Empty()) return;
  bool hasCaption = !Caption().empty();
  if (state.PixelFormat() == vcl::pf32bit && FInputBkgnd) {
    vcl::TBitmap& composed = ComposeOverBackground(state);
    if (hasCaption) DrawCaption(composed, index);
    Canvas().Draw(0, 0, composed);
    return;
  }
  if (!hasCaption) {
    Canvas().Draw(0, 0, state);
    return;
  }
  // The caption must not land in the appearance's own bitmap.
  vcl::TBitmap work;
  work.Assign(state);
  DrawCaption(work, index);
  Canvas().Draw(0, 0, work);
}

// The page under the button with `state` blended over it, in a bitmap of the button's size
// kept from paint to paint: a hover repaint then makes no new bitmaps. What the state and
// the page do not cover is white, as in a new bitmap.
vcl::TBitmap& GsCustomButton::ComposeOverBackground(const vcl::TBitmap& state) {
  if (!FComposed || FComposed->Width() != Width() || FComposed->Height() != Height())
    FComposed = std::make_unique<vcl::TBitmap>(Width(), Height());
  vcl::TBitmap& composed = *FComposed;
  RECT area = {0, 0, state.Width(), state.Height()};
  bool coversButton = area.right >= Width() && area.bottom >= Height();
  bool insidePage = Left() >= 0 && Top() >= 0 && Left() + area.right <= FInputBkgnd->Width() &&
                    Top() + area.bottom <= FInputBkgnd->Height();
  if (!coversButton || !insidePage) {
    composed.Canvas().Brush().SetColor(vcl::clWhite);
    composed.Canvas().FillRect(ClientRect());
  }
  CopyBitmapToCanvas(composed.Canvas(), area, *FInputBkgnd, {Left(), Top()});
  BlendBitmap(composed, state, FullOpacity);
  return composed;
}

void GsCustomButton::AppearanceChanged(vcl::TPersistent*, int index) {
  if (index == 0) {
    int width = 0, height = 0;
    GetNaturalSize(width, height);
    SetBounds(Left(), Top(), width, height);
  }
  if (ComponentState() & vcl::csLoading) return;
  // Not only the bitmap painted last: an empty state falls back to another, so a change
  // elsewhere can give the current state a bitmap of its own.
  if (index == FPaintedIndex || index == IndexToPaint()) Invalidate();
}

bool GsCustomButton::NaturalAutoSize(int& newWidth, int& newHeight) {
  int width = 0, height = 0;
  GetNaturalSize(width, height);
  if (Width() == width && Height() == height) return false;
  newWidth = width;
  newHeight = height;
  return true;
}

}  // namespace k3307
