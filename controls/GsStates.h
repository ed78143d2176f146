#pragma once

namespace k3307 {

// The visual states of a skinned button, by index; a radio button's checked bitmaps count
// on from GsCheckedOffset.
enum GsStateIndex : int {
  gsRaised = 0,
  gsSunken = 1,
  gsHovered = 2,
  gsDisabled = 3,
  gsFocused = 4,
  gsActive = 5,
};

inline constexpr int GsStateCount = 6;
inline constexpr int GsCheckedOffset = 6;

}  // namespace k3307
