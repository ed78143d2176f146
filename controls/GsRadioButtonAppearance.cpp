/*
 * Puts two button appearances behind one index range by adding GsCheckedOffset to whatever the
 * checked set reports, in lookups and in change notices alike. Listeners get this object as the
 * sender, not the inner set.
 */
#include "controls/GsRadioButtonAppearance.h"

namespace k3307 {

// FOnChange is declared before both sets, so it is ready before they exist and outlives them.
GsRadioButtonAppearance::GsRadioButtonAppearance(GsAppearanceChangeEvent onChange)
    : FOnChange(std::move(onChange)),
      FUnchecked(std::make_unique<GsButtonAppearance>([this](vcl::TPersistent*, int index) { Notify(index); })),
      FChecked(std::make_unique<GsButtonAppearance>(
          [this](vcl::TPersistent*, int index) { Notify(index + GsCheckedOffset); })) {}

vcl::TBitmap& GsRadioButtonAppearance::GetBitmap(bool checked, int state, int& usedIndex) {
  usedIndex = state;
  if (checked) {
    vcl::TBitmap& bitmap = FChecked->GetBitmap(false, state, usedIndex);
    if (!IsEmptyBitmap(&bitmap)) {
      usedIndex += GsCheckedOffset;
      return bitmap;
    }
  }
  // Asks again with the original state and adds no offset, so a checked button that falls back on
  // state 2 reports the unchecked set's own index.
  return FUnchecked->GetBitmap(false, state, usedIndex);
}

void GsRadioButtonAppearance::AssignTo(vcl::TPersistent& destination) const {
  auto* appearance = dynamic_cast<GsRadioButtonAppearance*>(&destination);
  if (!appearance) return TPersistent::AssignTo(destination);
  if (appearance == this) return;
  appearance->FUnchecked->Assign(*FUnchecked);
  appearance->FChecked->Assign(*FChecked);
}

void GsRadioButtonAppearance::Notify(int index) {
  if (FOnChange) FOnChange(this, index);
}

}  // namespace k3307
