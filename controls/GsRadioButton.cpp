/*
 * Combines a checked flag with the state index from ButtonState to choose the bitmap and the
 * caption painter. PaintButton refreshes FState, asks the appearance for a bitmap, records its
 * index and hands both to ComposeAndDraw. Click, double click and Space all lead to
 * SetChecked(true), which clears the group mates; no input handler here unchecks the button.
 */
#include "controls/GsRadioButton.h"

#include <oleacc.h>

namespace k3307 {

GsRadioButton::GsRadioButton(vcl::TComponent* owner)
    : GsCustomButton(owner),
      FAppearance(std::make_unique<GsRadioButtonAppearance>(
          [this](vcl::TPersistent* sender, int index) { AppearanceChanged(sender, index); })),
      FTextEffect(std::make_unique<GsRadioButtonOuterGlowTextEffect>()) {}

GsRadioButton::~GsRadioButton() = default;

bool GsRadioButton::GetChecked() const { return FChecked == 1; }

void GsRadioButton::SetChecked(bool value) {
  if (value == GetChecked()) return;
  FChecked = value ? 1 : 0;
  // The flag is already set when the mates are cleared. Their SetChecked(false) never enters this
  // branch, so the calls do not bounce back and forth.
  if (value && Parent()) UncheckGroupMates();
  Invalidate();
}

// Looks at the parent's direct children only, so equal group indices under different parents do
// not affect each other. Needs a parent, which SetChecked has tested.
void GsRadioButton::UncheckGroupMates() {
  vcl::TWinControl* parent = Parent();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<GsRadioButton*>(parent->Controls(i));
    if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
  }
}

void GsRadioButton::UpdateState() {
  FState = ButtonState(Enabled(), Focused(), FMouseInside, FMousePressed, FKeyPressed);
}

void GsRadioButton::PaintButton() {
  UpdateState();
  int usedIndex = gsRaised;
  vcl::TBitmap& bitmap = FAppearance->GetBitmap(GetChecked(), FState, usedIndex);
  // Keeps the full index: a checked button showing its own hovered bitmap records 2 + 6 = 8, while
  // the caption below is drawn with 8 - 6 = 2.
  FPaintedIndex = usedIndex;
  // A checked bitmap (6 to 11) is drawn with the caption of its state; the painter comes
  // from the checked effects whenever the button is checked, whichever set gave the bitmap.
  int drawingIndex = usedIndex >= GsCheckedOffset ? usedIndex - GsCheckedOffset : usedIndex;
  ComposeAndDraw(bitmap, drawingIndex);
}

void GsRadioButton::Paint() { PaintButton(); }

// Finds the index a paint would use now, leaving FState and FPaintedIndex as the last paint set
// them.
int GsRadioButton::IndexToPaint() {
  int usedIndex = gsRaised;
  FAppearance->GetBitmap(GetChecked(), ButtonState(Enabled(), Focused(), FMouseInside, FMousePressed, FKeyPressed),
                         usedIndex);
  return usedIndex;
}

void GsRadioButton::GetNaturalSize(int& width, int& height) {
  // The unchecked Raised bitmap gives the size in either condition, so checking the button does
  // not change it.
  width = FAppearance->Unchecked().Raised().Width();
  height = FAppearance->Unchecked().Raised().Height();
}

bool GsRadioButton::CanAutoSize(int& newWidth, int& newHeight) {
  return NaturalAutoSize(newWidth, newHeight);
}

TTextPainter& GsRadioButton::GetTextPainter(int state) { return FTextEffect->GetPainter(GetChecked(), state); }

void GsRadioButton::Click() {
  // Checked before the base call, so whatever a click sets off there already finds the new value.
  SetChecked(true);
  GsCustomButton::Click();
}

void GsRadioButton::DblClick() {
  SetChecked(true);
  GsCustomButton::DblClick();
}

void GsRadioButton::KeyPress(wchar_t& key) {
  GsCustomButton::KeyPress(key);
  // Calls Click rather than SetChecked, so Space also runs the base class's click handling.
  if (key == L' ') Click();
}

void GsRadioButton::FontChanged() {
  GsCustomButton::FontChanged();
  FTextEffect->Unchecked().Raised().SetFont(Font());
}

void GsRadioButton::GetAccessibleInfo(vcl::TAccessibleInfo& info) const {
  GsCustomButton::GetAccessibleInfo(info);
  info.Role = ROLE_SYSTEM_RADIOBUTTON;
  if (GetChecked()) info.State |= STATE_SYSTEM_CHECKED;
  info.DefaultAction = L"Check";
}

}  // namespace k3307
