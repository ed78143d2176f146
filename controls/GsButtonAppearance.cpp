/*
 * Keeps one bitmap per button state and finds the one to paint when some are empty. Each bitmap's
 * change notice is tied to its index, so an edit made directly on a bitmap reaches the owner too.
 */
#include "controls/GsButtonAppearance.h"

namespace k3307 {

namespace {

// The state an empty state looks like; Raised ends the chain.
int FallbackOf(int state) {
  switch (state) {
    case gsSunken:
    case gsFocused:
    case gsActive: return gsHovered;
    default: return gsRaised;
  }
}

}  // namespace

bool IsEmptyBitmap(const vcl::TBitmap* bitmap) { return !bitmap || bitmap->Empty(); }

GsButtonAppearance::GsButtonAppearance(GsAppearanceChangeEvent onChange) : FOnChange(std::move(onChange)) {
  for (int i = 0; i < GsStateCount; ++i) {
    FBitmaps[i] = std::make_unique<vcl::TBitmap>();
    // The index is captured by value, so each notice keeps its own.
    FBitmaps[i]->OnChange = [this, i](vcl::TPersistent*) { Notify(i); };
  }
}

void GsButtonAppearance::SetBitmap(int index, const vcl::TBitmap& bitmap) {
  FBitmaps[index]->Assign(bitmap);
  Notify(index);
}

vcl::TBitmap& GsButtonAppearance::GetBitmap(bool, int state, int& usedIndex) {
  // An unknown state counts as Raised. An empty Sunken tries Hovered, then Raised, which ends the
  // loop even when empty.
  int index = state >= 0 && state < GsStateCount ? state : gsRaised;
  while (index != gsRaised && IsEmptyBitmap(FBitmaps[index].get())) index = FallbackOf(index);
  usedIndex = index;
  return *FBitmaps[index];
}

void GsButtonAppearance::AssignTo(vcl::TPersistent& destination) const {
  auto* appearance = dynamic_cast<GsButtonAppearance*>(&destination);
  if (!appearance) return TPersistent::AssignTo(destination);
  if (appearance == this) return;
  // No Notify is needed: each copy sets off the destination bitmap's own change notice.
  for (int i = 0; i < GsStateCount; ++i) appearance->FBitmaps[i]->Assign(*FBitmaps[i]);
}

void GsButtonAppearance::Notify(int index) {
  if (FOnChange) FOnChange(this, index);
}

}  // namespace k3307
