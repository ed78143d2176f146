/*
 * Paints a push button from the bitmap of its current state and hands its modal result to the form
 * on a click. A paint works out the state from the input flags, lets the appearance pick a bitmap,
 * and passes both bitmap and index to the base class to compose and draw. The index kept from that
 * paint is one the base class checks when a bitmap changes.
 */
#include "controls/GsButton.h"

#include <oleacc.h>

#include "vcl/Form.h"

namespace k3307 {

GsButton::GsButton(vcl::TComponent* owner)
    : GsCustomButton(owner),
      FAppearance(std::make_unique<GsButtonAppearance>(
          [this](vcl::TPersistent* sender, int index) { AppearanceChanged(sender, index); })),
      FTextEffect(std::make_unique<GsButtonOuterGlowTextEffect>()) {}

GsButton::~GsButton() = default;

void GsButton::UpdateState() {
  FState = ButtonState(Enabled(), Focused(), FMouseInside, FMousePressed, FKeyPressed);
}

void GsButton::PaintButton() {
  UpdateState();
  int usedIndex = gsRaised;
  vcl::TBitmap& bitmap = FAppearance->GetBitmap(false, FState, usedIndex);
  // The index after fall-back also picks the caption effect: with Sunken empty and Hovered filled,
  // a pressed button gets Hovered's caption.
  ComposeAndDraw(bitmap, usedIndex);
  FPaintedIndex = usedIndex;
}

void GsButton::Paint() { PaintButton(); }

int GsButton::IndexToPaint() {
  int usedIndex = gsRaised;
  // Works the state out afresh instead of calling UpdateState, so FState stays that of the last
  // paint.
  FAppearance->GetBitmap(false, ButtonState(Enabled(), Focused(), FMouseInside, FMousePressed, FKeyPressed),
                         usedIndex);
  return usedIndex;
}

void GsButton::GetNaturalSize(int& width, int& height) {
  width = FAppearance->Raised().Width();
  height = FAppearance->Raised().Height();
}

bool GsButton::CanAutoSize(int& newWidth, int& newHeight) {
  return NaturalAutoSize(newWidth, newHeight);
}

TTextPainter& GsButton::GetTextPainter(int state) { return FTextEffect->GetPainter(false, state); }

void GsButton::Click() {
  // Set before the base click runs, and also when it is 0, which replaces the form's earlier
  // result.
  if (vcl::TForm* form = vcl::GetParentForm(this)) form->SetModalResult(FModalResult);
  GsCustomButton::Click();
}

void GsButton::FontChanged() {
  GsCustomButton::FontChanged();
  FTextEffect->Raised().SetFont(Font());
}

void GsButton::GetAccessibleInfo(vcl::TAccessibleInfo& info) const {
  GsCustomButton::GetAccessibleInfo(info);
  info.Role = ROLE_SYSTEM_PUSHBUTTON;
  info.DefaultAction = L"Press";
}

}  // namespace k3307
