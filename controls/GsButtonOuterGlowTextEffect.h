#pragma once
#include <array>
#include <memory>

#include "controls/GsCtrlTextEffect.h"
#include "controls/GsStates.h"
#include "controls/GsTextRadiationEffect.h"

namespace k3307 {

// Six state effects. Raised exists from the start; the others are made the first time
// anything reads them, from Raised as it is then: Sunken with the initial glow values,
// Raised's font and an offset of (2, 2); Disabled as a copy of Raised in clGrayText;
// Hovered, Focused and Active as copies of Raised. Later changes of Raised do not reach
// them.
class GsButtonOuterGlowTextEffect : public GsCtrlTextEffect {
 public:
  explicit GsButtonOuterGlowTextEffect(vcl::TChangeEvent onChange = {});
  ~GsButtonOuterGlowTextEffect() override;

  // The effect of a state, made first if needed; an index outside 0 to 5 gives Raised.
  GsTextRadiationEffect& Effect(int state) const;
  // Copies `effect` into the state's effect unless it is that effect.
  void SetEffect(int state, const GsTextRadiationEffect& effect);

  GsTextRadiationEffect& Raised() const { return Effect(gsRaised); }
  GsTextRadiationEffect& Sunken() const { return Effect(gsSunken); }
  GsTextRadiationEffect& Hovered() const { return Effect(gsHovered); }
  GsTextRadiationEffect& Disabled() const { return Effect(gsDisabled); }
  GsTextRadiationEffect& Focused() const { return Effect(gsFocused); }
  GsTextRadiationEffect& Active() const { return Effect(gsActive); }
  void SetRaised(const GsTextRadiationEffect& effect) { SetEffect(gsRaised, effect); }
  void SetSunken(const GsTextRadiationEffect& effect) { SetEffect(gsSunken, effect); }
  void SetHovered(const GsTextRadiationEffect& effect) { SetEffect(gsHovered, effect); }
  void SetDisabled(const GsTextRadiationEffect& effect) { SetEffect(gsDisabled, effect); }
  void SetFocused(const GsTextRadiationEffect& effect) { SetEffect(gsFocused, effect); }
  void SetActive(const GsTextRadiationEffect& effect) { SetEffect(gsActive, effect); }

  // Whether a state's effect has been made yet.
  bool Exists(int state) const { return FEffects[state] != nullptr; }

  // The checked flag plays no part here.
  TTextPainter& GetPainter(bool checked, int state) override;

  const wchar_t* ClassName() const override { return L"GsButtonOuterGlowTextEffect"; }

 protected:
  void AssignTo(vcl::TPersistent& destination) const override;

 private:
  std::unique_ptr<GsTextRadiationEffect> Make(int state) const;

  // Made on first read, also by readers that only look: logically part of the value.
  mutable std::array<std::unique_ptr<GsTextRadiationEffect>, GsStateCount> FEffects;
};

}  // namespace k3307
