#pragma once
#include <cstdint>
#include <memory>

#include "effects/OuterGlowTextPainter.h"
#include "vcl/Color.h"
#include "vcl/Font.h"
#include "vcl/Persistent.h"

namespace k3307 {

class GsOuterGlowTextEffectPainter;

// The caption look of one button state: font, glow (kept in its own glow painter) and an
// offset of the whole caption. Setters notify only real changes; assigning to it notifies
// once.
class GsTextRadiationEffect : public vcl::TPersistent {
 public:
  explicit GsTextRadiationEffect(vcl::TChangeEvent onChange = {});
  ~GsTextRadiationEffect() override;

  std::uint8_t Opacity() const { return FGlow->Opacity(); }
  void SetOpacity(std::uint8_t value);
  std::uint32_t Radius() const { return static_cast<std::uint32_t>(FGlow->Radius()); }
  void SetRadius(std::uint32_t value);
  std::uint8_t Spread() const { return FGlow->Spread(); }
  void SetSpread(std::uint8_t value);
  vcl::TColor Color() const { return FGlow->Color(); }
  void SetColor(vcl::TColor value);
  int RadiationX() const { return FGlow->RadiationX(); }
  void SetRadiationX(int value);
  int RadiationY() const { return FGlow->RadiationY(); }
  void SetRadiationY(int value);
  int OffsetX() const { return FOffsetX; }
  void SetOffsetX(int value);
  int OffsetY() const { return FOffsetY; }
  void SetOffsetY(int value);
  // Changing the font object in place tells nobody; SetFont does.
  vcl::TFont& Font() const { return FFont; }
  void SetFont(const vcl::TFont& font);

  // The painter a button draws this state's caption with: the font and offset applied,
  // then the glow painter.
  TTextPainter& Painter() const;
  TOuterGlowTextPainter& GlowPainter() const { return *FGlow; }

  const wchar_t* ClassName() const override { return L"GsTextRadiationEffect"; }

 protected:
  void AssignTo(vcl::TPersistent& destination) const override;

 private:
  struct ReleasePainter {
    void operator()(TTextPainter* painter) const { painter->Release(); }
  };

  void Changed();

  mutable vcl::TFont FFont;
  int FOffsetX = 0;
  int FOffsetY = 0;
  std::unique_ptr<TOuterGlowTextPainter, ReleasePainter> FGlow;
  std::unique_ptr<GsOuterGlowTextEffectPainter> FPainter;
  vcl::TChangeEvent FOnChange;
};

}  // namespace k3307
