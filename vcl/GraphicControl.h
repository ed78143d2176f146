#pragma once
#include "vcl/Canvas.h"
#include "vcl/Control.h"

namespace vcl {

// A control without a window: its parent paints it inside its own paint cycle, on the
// parent's device context, clipped to the control's bounds and with the origin at its
// top-left corner. The canvas is bound only for the length of Paint.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner);

  TCanvas& Canvas() { return FCanvas; }

 protected:
  friend class TWinControl;
  virtual void Paint() {}
  // Called by the parent with its device context prepared for this control.
  void PaintOn(HDC dc);
  // Showing or hiding changes what a screen reader lists for the parent: it is told.
  void VisibleChanged() override;

 private:
  TCanvas FCanvas;
};

}  // namespace vcl
