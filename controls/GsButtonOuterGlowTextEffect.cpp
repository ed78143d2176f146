/*
 * Supplies the caption painter for each button state, building an effect when its state is first
 * asked for. Reads, writes and copies go through Effect, which calls Make for a missing one. Make
 * derives the others from Raised, so the constructor has to build that first.
 */
#include "controls/GsButtonOuterGlowTextEffect.h"

#include <windows.h>

namespace k3307 {

namespace {
constexpr int SunkenOffset = 2;
}  // namespace

GsButtonOuterGlowTextEffect::GsButtonOuterGlowTextEffect(vcl::TChangeEvent onChange)
    : GsCtrlTextEffect(std::move(onChange)) {
  FEffects[gsRaised] = Make(gsRaised);
}

GsButtonOuterGlowTextEffect::~GsButtonOuterGlowTextEffect() = default;

std::unique_ptr<GsTextRadiationEffect> GsButtonOuterGlowTextEffect::Make(int state) const {
  // Make is const because plain reads trigger it, but the callback needs the non-const Changed.
  auto* self = const_cast<GsButtonOuterGlowTextEffect*>(this);
  auto effect = std::make_unique<GsTextRadiationEffect>([self](vcl::TPersistent*) { self->Changed(); });
  if (state == gsRaised) return effect;
  const GsTextRadiationEffect& raised = *FEffects[gsRaised];
  if (state == gsSunken) {
    effect->SetFont(raised.Font());
    effect->SetOffsetX(SunkenOffset);
    effect->SetOffsetY(SunkenOffset);
    return effect;
  }
  effect->Assign(raised);
  // Grey goes on after the copy, which would otherwise bring back Raised's colour.
  if (state == gsDisabled) effect->Font().SetColor(vcl::clGrayText);
  return effect;
}

GsTextRadiationEffect& GsButtonOuterGlowTextEffect::Effect(int state) const {
  if (state < 0 || state >= GsStateCount) state = gsRaised;
  // An effect is never replaced once made, only assigned into, so references given out stay valid
  // while this object lives.
  if (!FEffects[state]) FEffects[state] = Make(state);
  return *FEffects[state];
}

void GsButtonOuterGlowTextEffect::SetEffect(int state, const GsTextRadiationEffect& effect) {
  GsTextRadiationEffect& current = Effect(state);
  if (&current != &effect) current.Assign(effect);
}

TTextPainter& GsButtonOuterGlowTextEffect::GetPainter(bool, int state) { return Effect(state).Painter(); }

void GsButtonOuterGlowTextEffect::AssignTo(vcl::TPersistent& destination) const {
  auto* effects = dynamic_cast<GsButtonOuterGlowTextEffect*>(&destination);
  if (!effects) return TPersistent::AssignTo(destination);
  if (effects == this) return;
  // Effect on both sides makes any missing states, so afterwards source and destination each hold
  // all their effects and none still waits to be derived from Raised.
  for (int state = gsRaised; state < GsStateCount; ++state) effects->Effect(state).Assign(Effect(state));
}

}  // namespace k3307
