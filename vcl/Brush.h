#pragma once
#include <windows.h>

#include "vcl/Color.h"
#include "vcl/GdiObjects.h"
#include "vcl/Persistent.h"

namespace vcl {

enum TBrushStyle { bsSolid, bsClear };

// The fill of a canvas: a solid colour, or nothing (bsClear).
class TBrush : public TPersistent {
 public:
  TBrush() = default;

  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle style);

  // A solid brush of the colour, or the platform's hollow brush for bsClear.
  HBRUSH Handle() const;

  void Assign(const TPersistent* source) override;
  using TPersistent::Assign;
  const wchar_t* ClassName() const override { return L"TBrush"; }

  TChangeEvent OnChange;

 private:
  void Changed();

  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  mutable UniqueBrush FHandle;
};

}  // namespace vcl
