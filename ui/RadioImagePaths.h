#pragma once
#include <string>

namespace k3307 {

// The picture files of a radio button, one per look; an empty path loads nothing and the
// looks it would serve fall back to others.
struct RadioImagePaths {
  std::wstring uncheckedNormal;    // unchecked Raised
  std::wstring uncheckedHover;     // unchecked Hovered and Sunken
  std::wstring checkedNormal;      // checked Raised
  std::wstring checkedHover;       // checked Hovered and Sunken
  std::wstring uncheckedDisabled;  // unchecked Disabled
  std::wstring checkedDisabled;    // checked Disabled
};

}  // namespace k3307
