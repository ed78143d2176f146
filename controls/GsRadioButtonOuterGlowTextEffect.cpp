/*
 * Keeps separate caption effects for the unchecked and checked conditions and passes changes in
 * either on to one Changed. The checked set is built by Checked(), which GetPainter, SetChecked
 * and AssignTo all go through, so each of them can bring it into being.
 */
#include "controls/GsRadioButtonOuterGlowTextEffect.h"

namespace k3307 {

GsRadioButtonOuterGlowTextEffect::GsRadioButtonOuterGlowTextEffect(vcl::TChangeEvent onChange)
    : GsCtrlTextEffect(std::move(onChange)),
      FUnchecked(std::make_unique<GsButtonOuterGlowTextEffect>([this](vcl::TPersistent*) { Changed(); })) {}

GsRadioButtonOuterGlowTextEffect::~GsRadioButtonOuterGlowTextEffect() = default;

GsButtonOuterGlowTextEffect& GsRadioButtonOuterGlowTextEffect::Checked() const {
  if (!FChecked) {
    auto* self = const_cast<GsRadioButtonOuterGlowTextEffect*>(this);
    FChecked = std::make_unique<GsButtonOuterGlowTextEffect>([self](vcl::TPersistent*) { self->Changed(); });
    // A one-time copy: later edits to the unchecked set no longer reach the checked one.
    FChecked->Assign(*FUnchecked);
  }
  return *FChecked;
}

void GsRadioButtonOuterGlowTextEffect::SetUnchecked(const GsButtonOuterGlowTextEffect& effects) {
  if (&effects != FUnchecked.get()) FUnchecked->Assign(effects);
}

void GsRadioButtonOuterGlowTextEffect::SetChecked(const GsButtonOuterGlowTextEffect& effects) {
  GsButtonOuterGlowTextEffect& checked = Checked();
  // The caller may pass the very set that Checked() returned; assigning it to itself is skipped.
  if (&effects != &checked) checked.Assign(effects);
}

TTextPainter& GsRadioButtonOuterGlowTextEffect::GetPainter(bool checked, int state) {
  // Asking for a checked painter counts as a first read and so fixes the copy at that moment.
  return checked ? Checked().GetPainter(false, state) : FUnchecked->GetPainter(false, state);
}

void GsRadioButtonOuterGlowTextEffect::AssignTo(vcl::TPersistent& destination) const {
  auto* effects = dynamic_cast<GsRadioButtonOuterGlowTextEffect*>(&destination);
  if (!effects) return TPersistent::AssignTo(destination);
  if (effects == this) return;
  effects->FUnchecked->Assign(*FUnchecked);
  // Creates the checked set on both sides if need be, even on the const source.
  effects->Checked().Assign(Checked());
}

}  // namespace k3307
