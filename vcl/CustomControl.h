#pragma once
#include "vcl/Canvas.h"
#include "vcl/WinControl.h"

namespace vcl {

// A windowed control that paints itself in Paint. Its canvas is bound to a device context
// of its window only for the length of Paint (the paint cycle's, or PaintNow's own) and
// released in every case.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner);

  TCanvas& Canvas() { return FCanvas; }

  // Paints at once through the window's own device context, outside the paint cycle;
  // nothing without a window or while it is hidden.
  void PaintNow();

 protected:
  // The whole area is painted from the size (a caption centred, a picture laid out), so
  // a new size repaints all of it, not only what it uncovered (CS_HREDRAW, CS_VREDRAW).
  void CreateParams(TCreateParams& params) override;
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  TCanvas FCanvas;
};

}  // namespace vcl
