#include "controls/GsCustomButton.h"

#include <string>

#include "controls/GsStates.h"
#include "effects/BitmapHelpers.h"

namespace k3307 {

namespace {

constexpr BYTE FullOpacity = 255;

}  // namespace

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

void GsCustomButton::ComposeAndDraw(vcl::TBitmap& work, int state) {
  // Nothing to show: an empty Raised ends the fall-back, and the button stays unpainted.
  if (work.Empty()) return;
  if (work.PixelFormat() == vcl::pf32bit && FInputBkgnd) {
    vcl::TBitmap background(Width(), Height());
    CopyBitmapToCanvas(background.Canvas(), {0, 0, work.Width(), work.Height()}, *FInputBkgnd, {Left(), Top()});
    BlendBitmap(background, work, FullOpacity);
    work.Assign(background);
  }
  if (!Caption().empty()) DrawCaption(work, state);
  Canvas().Draw(0, 0, work);
}

void GsCustomButton::AppearanceChanged(vcl::TPersistent*, int index) {
  if (index == 0) {
    int width = 0, height = 0;
    GetNaturalSize(width, height);
    SetBounds(Left(), Top(), width, height);
  }
  if (ComponentState() & vcl::csLoading) return;
  if (index == FPaintedIndex) Invalidate();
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
