#pragma once
#include <memory>

#include "controls/GsButtonAppearance.h"
#include "controls/GsButtonOuterGlowTextEffect.h"
#include "controls/GsCustomButton.h"

namespace k3307 {

// The skinned push button: six state bitmaps, six caption effects, and a ModalResult
// handed to its form on click. Keys never click it.
class GsButton : public GsCustomButton {
 public:
  explicit GsButton(vcl::TComponent* owner);
  ~GsButton() override;

  int ModalResult() const { return FModalResult; }
  void SetModalResult(int value) { FModalResult = value; }
  GsButtonAppearance& Appearance() const { return *FAppearance; }
  void SetAppearance(const GsButtonAppearance& appearance) { FAppearance->Assign(appearance); }
  GsButtonOuterGlowTextEffect& TextEffect() const { return *FTextEffect; }
  void SetTextEffect(const GsButtonOuterGlowTextEffect& effect) { FTextEffect->Assign(effect); }
  // The state index of the last paint.
  int State() const { return FState; }

  // FState from ButtonState.
  virtual void UpdateState();
  virtual void PaintButton();

  void GetNaturalSize(int& width, int& height) override;
  TTextPainter& GetTextPainter(int state) override;
  int IndexToPaint() override;
  void Click() override;
  // A push button whose default action clicks it. That is a screen reader's own request;
  // keys still never click.
  void GetAccessibleInfo(vcl::TAccessibleInfo& info) const override;

  const wchar_t* ClassName() const override { return L"GsButton"; }

 protected:
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void Paint() override;
  // The control's font goes on to the Raised caption effect.
  void FontChanged() override;

 private:
  int FModalResult = 0;
  std::unique_ptr<GsButtonAppearance> FAppearance;
  int FState = 0;
  std::unique_ptr<GsButtonOuterGlowTextEffect> FTextEffect;
};

}  // namespace k3307
