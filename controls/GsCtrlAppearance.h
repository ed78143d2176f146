#pragma once
#include <functional>

#include "vcl/Bitmap.h"
#include "vcl/Persistent.h"

namespace k3307 {

// Tells the owner which bitmap of an appearance changed.
using GsAppearanceChangeEvent = std::function<void(vcl::TPersistent* sender, int index)>;

// What a skinned control paints per state: one bitmap per visual state.
class GsCtrlAppearance : public vcl::TPersistent {
 public:
  // The bitmap to paint for `state` (and the checked look), after the fall-back of empty
  // states; `usedIndex` receives the index of the bitmap given.
  virtual vcl::TBitmap& GetBitmap(bool checked, int state, int& usedIndex) = 0;

  const wchar_t* ClassName() const override { return L"GsCtrlAppearance"; }
};

}  // namespace k3307
