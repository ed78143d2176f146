#pragma once
#include <memory>

#include "controls/GsButtonAppearance.h"

namespace k3307 {

// Two sets of state bitmaps: Unchecked (indices 0 to 5 towards the owner) and Checked
// (6 to 11). A checked button whose checked set has nothing for a state shows the
// unchecked set's bitmap.
class GsRadioButtonAppearance : public GsCtrlAppearance {
 public:
  explicit GsRadioButtonAppearance(GsAppearanceChangeEvent onChange = {});

  GsButtonAppearance& Unchecked() const { return *FUnchecked; }
  GsButtonAppearance& Checked() const { return *FChecked; }
  void SetUnchecked(const GsButtonAppearance& appearance) { FUnchecked->Assign(appearance); }
  void SetChecked(const GsButtonAppearance& appearance) { FChecked->Assign(appearance); }

  vcl::TBitmap& GetBitmap(bool checked, int state, int& usedIndex) override;

  const wchar_t* ClassName() const override { return L"GsRadioButtonAppearance"; }

 protected:
  // Copies both sets; onto itself, nothing (pending decodes stay pending).
  void AssignTo(vcl::TPersistent& destination) const override;

 private:
  void Notify(int index);

  GsAppearanceChangeEvent FOnChange;
  std::unique_ptr<GsButtonAppearance> FUnchecked;
  std::unique_ptr<GsButtonAppearance> FChecked;
};

}  // namespace k3307
