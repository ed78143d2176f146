#pragma once
#include <windows.h>

#include <string>

#include "vcl/Color.h"
#include "vcl/GdiObjects.h"
#include "vcl/Persistent.h"

namespace vcl {

// A text font: face name, height and colour. Height follows the platform's rule: negative
// for the character height, positive for the cell height, in pixels. The font object of
// the platform is made on first need and kept until the face or height changes; a colour
// change keeps it, since the colour is a setting of the device context.
class TFont : public TPersistent {
 public:
  TFont() = default;

  const std::wstring& Name() const { return FName; }
  void SetName(const std::wstring& name);
  int Height() const { return FHeight; }
  void SetHeight(int height);
  TColor Color() const { return FColor; }
  void SetColor(TColor color);

  HFONT Handle() const;

  void Assign(const TPersistent* source) override;
  using TPersistent::Assign;
  const wchar_t* ClassName() const override { return L"TFont"; }

  TChangeEvent OnChange;

 private:
  // Tells the listeners first: a canvas that has the old font object selected puts it
  // back before the object is deleted.
  void Changed(bool newHandle);

  std::wstring FName = L"Tahoma";
  int FHeight = -11;
  TColor FColor = clWindowText;
  mutable UniqueFont FHandle;
};

}  // namespace vcl
