#pragma once
#include <memory>

#include "controls/GsButtonOuterGlowTextEffect.h"

namespace k3307 {

// Two sets of state effects: Unchecked from the start, Checked made on first read as a
// copy of Unchecked as it is then.
class GsRadioButtonOuterGlowTextEffect : public GsCtrlTextEffect {
 public:
  explicit GsRadioButtonOuterGlowTextEffect(vcl::TChangeEvent onChange = {});
  ~GsRadioButtonOuterGlowTextEffect() override;

  GsButtonOuterGlowTextEffect& Unchecked() const { return *FUnchecked; }
  GsButtonOuterGlowTextEffect& Checked() const;
  void SetUnchecked(const GsButtonOuterGlowTextEffect& effects);
  void SetChecked(const GsButtonOuterGlowTextEffect& effects);
  bool CheckedExists() const { return FChecked != nullptr; }

  TTextPainter& GetPainter(bool checked, int state) override;

  const wchar_t* ClassName() const override { return L"GsRadioButtonOuterGlowTextEffect"; }

 protected:
  void AssignTo(vcl::TPersistent& destination) const override;

 private:
  std::unique_ptr<GsButtonOuterGlowTextEffect> FUnchecked;
  mutable std::unique_ptr<GsButtonOuterGlowTextEffect> FChecked;
};

}  // namespace k3307
