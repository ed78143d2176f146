/*
 * Joins a glow painter, a font and a caption offset in one object that tells its owner about
 * changes. Glow settings are passed straight to FGlow, while font and offset stay here. Painter()
 * returns an adapter that refers back to this object and reads all of them at each draw, so it
 * must not be used after the effect is gone.
 */
#include "controls/GsTextRadiationEffect.h"

#include "controls/GsOuterGlowTextEffectPainter.h"

namespace k3307 {

GsTextRadiationEffect::GsTextRadiationEffect(vcl::TChangeEvent onChange)
    : FGlow(new TOuterGlowTextPainter),
      FPainter(std::make_unique<GsOuterGlowTextEffectPainter>(*this)),
      FOnChange(std::move(onChange)) {}

// Defaulted here because unique_ptr needs the painter's complete type to delete it.
GsTextRadiationEffect::~GsTextRadiationEffect() = default;

void GsTextRadiationEffect::SetOpacity(std::uint8_t value) {
  // Unlike the margins, an unchanged value raises no notice; the other setters for numbers and
  // colour follow the same rule.
  if (value == Opacity()) return;
  FGlow->SetOpacity(value);
  Changed();
}

void GsTextRadiationEffect::SetRadius(std::uint32_t value) {
  if (value == Radius()) return;
  FGlow->SetRadius(static_cast<int>(value));
  Changed();
}

void GsTextRadiationEffect::SetSpread(std::uint8_t value) {
  if (value == Spread()) return;
  FGlow->SetSpread(value);
  Changed();
}

void GsTextRadiationEffect::SetColor(vcl::TColor value) {
  if (value == Color()) return;
  FGlow->SetColor(value);
  Changed();
}

void GsTextRadiationEffect::SetRadiationX(int value) {
  if (value == RadiationX()) return;
  FGlow->SetRadiationX(value);
  Changed();
}

void GsTextRadiationEffect::SetRadiationY(int value) {
  if (value == RadiationY()) return;
  FGlow->SetRadiationY(value);
  Changed();
}

void GsTextRadiationEffect::SetOffsetX(int value) {
  if (value == FOffsetX) return;
  FOffsetX = value;
  Changed();
}

void GsTextRadiationEffect::SetOffsetY(int value) {
  if (value == FOffsetY) return;
  FOffsetY = value;
  Changed();
}

void GsTextRadiationEffect::SetFont(const vcl::TFont& font) {
  // Compares addresses, not contents: an equal font held in another object is still assigned and
  // still notifies.
  if (&font == &FFont) return;
  FFont.Assign(font);
  Changed();
}

TTextPainter& GsTextRadiationEffect::Painter() const { return *FPainter; }

void GsTextRadiationEffect::AssignTo(vcl::TPersistent& destination) const {
  auto* effect = dynamic_cast<GsTextRadiationEffect*>(&destination);
  if (!effect) return TPersistent::AssignTo(destination);
  if (effect == this) return;
  // Goes around the destination's setters, so all nine values arrive with a single notice at the
  // end and no listener sees a half-copied effect through this object's handler.
  TOuterGlowTextPainter& glow = *effect->FGlow;
  glow.SetOpacity(FGlow->Opacity());
  glow.SetRadius(FGlow->Radius());
  glow.SetSpread(FGlow->Spread());
  glow.SetColor(FGlow->Color());
  glow.SetRadiationX(FGlow->RadiationX());
  glow.SetRadiationY(FGlow->RadiationY());
  effect->FOffsetX = FOffsetX;
  effect->FOffsetY = FOffsetY;
  effect->FFont.Assign(FFont);
  effect->Changed();
}

void GsTextRadiationEffect::Changed() {
  if (FOnChange) FOnChange(this);
}

}  // namespace k3307
