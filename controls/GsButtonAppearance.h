#pragma once
#include <array>
#include <memory>

#include "controls/GsCtrlAppearance.h"
#include "controls/GsStates.h"

namespace k3307 {

// Six state bitmaps. An empty state falls back: Sunken, Focused and Active to Hovered,
// Hovered and Disabled to Raised. Every change of a bitmap is reported to the owner with
// its index; a write through the setters is reported twice (the copy's own change notice,
// then the write).
class GsButtonAppearance : public GsCtrlAppearance {
 public:
  explicit GsButtonAppearance(GsAppearanceChangeEvent onChange = {});

  vcl::TBitmap& Bitmap(int index) const { return *FBitmaps[index]; }
  void SetBitmap(int index, const vcl::TBitmap& bitmap);

  vcl::TBitmap& Raised() const { return Bitmap(gsRaised); }
  vcl::TBitmap& Sunken() const { return Bitmap(gsSunken); }
  vcl::TBitmap& Hovered() const { return Bitmap(gsHovered); }
  vcl::TBitmap& Disabled() const { return Bitmap(gsDisabled); }
  vcl::TBitmap& Focused() const { return Bitmap(gsFocused); }
  vcl::TBitmap& Active() const { return Bitmap(gsActive); }
  void SetRaised(const vcl::TBitmap& bitmap) { SetBitmap(gsRaised, bitmap); }
  void SetSunken(const vcl::TBitmap& bitmap) { SetBitmap(gsSunken, bitmap); }
  void SetHovered(const vcl::TBitmap& bitmap) { SetBitmap(gsHovered, bitmap); }
  void SetDisabled(const vcl::TBitmap& bitmap) { SetBitmap(gsDisabled, bitmap); }
  void SetFocused(const vcl::TBitmap& bitmap) { SetBitmap(gsFocused, bitmap); }
  void SetActive(const vcl::TBitmap& bitmap) { SetBitmap(gsActive, bitmap); }

  // The checked flag plays no part here.
  vcl::TBitmap& GetBitmap(bool checked, int state, int& usedIndex) override;

  const wchar_t* ClassName() const override { return L"GsButtonAppearance"; }

 protected:
  // Copies the six bitmaps; onto itself, nothing (pending decodes stay pending).
  void AssignTo(vcl::TPersistent& destination) const override;

 private:
  void Notify(int index);

  std::array<std::unique_ptr<vcl::TBitmap>, GsStateCount> FBitmaps;
  GsAppearanceChangeEvent FOnChange;
};

// Missing or without pixels.
bool IsEmptyBitmap(const vcl::TBitmap* bitmap);

}  // namespace k3307
