#pragma once
#include <memory>

#include "controls/GsCustomButton.h"
#include "controls/GsRadioButtonAppearance.h"
#include "controls/GsRadioButtonOuterGlowTextEffect.h"

namespace k3307 {

// The skinned radio button: an unchecked and a checked set of state bitmaps and caption
// effects. Checking it unchecks the other radio buttons of the same parent and GroupIndex.
// A click, a double click and Space check it.
class GsRadioButton : public GsCustomButton {
 public:
  explicit GsRadioButton(vcl::TComponent* owner);
  ~GsRadioButton() override;

  bool Checked() const { return GetChecked(); }
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int value) { FGroupIndex = value; }
  GsRadioButtonAppearance& Appearance() const { return *FAppearance; }
  void SetAppearance(const GsRadioButtonAppearance& appearance) { FAppearance->Assign(appearance); }
  GsRadioButtonOuterGlowTextEffect& TextEffect() const { return *FTextEffect; }
  void SetTextEffect(const GsRadioButtonOuterGlowTextEffect& effect) { FTextEffect->Assign(effect); }
  // The state index of the last paint.
  int State() const { return FState; }

  virtual bool GetChecked() const;
  // Raises no event; an unchanged value does nothing.
  virtual void SetChecked(bool value);
  virtual void UpdateState();
  virtual void PaintButton();

  void GetNaturalSize(int& width, int& height) override;
  TTextPainter& GetTextPainter(int state) override;
  int IndexToPaint() override;
  void Click() override;
  void DblClick() override;
  // OnKeyPress first; the key it leaves decides whether Space checks.
  void KeyPress(wchar_t& key) override;
  // A radio button, checked or not, whose default action checks it.
  void GetAccessibleInfo(vcl::TAccessibleInfo& info) const override;

  const wchar_t* ClassName() const override { return L"GsRadioButton"; }

 protected:
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  void Paint() override;
  // The control's font goes on to the unchecked Raised caption effect.
  void FontChanged() override;

 private:
  void UncheckGroupMates();

  std::unique_ptr<GsRadioButtonAppearance> FAppearance;
  int FState = 0;
  int FChecked = 0;
  int FGroupIndex = 0;
  std::unique_ptr<GsRadioButtonOuterGlowTextEffect> FTextEffect;
};

}  // namespace k3307
