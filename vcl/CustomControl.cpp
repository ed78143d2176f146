#include "vcl/CustomControl.h"

namespace vcl {
namespace {

// Binds a canvas to a device context for one scope and releases it in every case.
class CanvasBinding {
 public:
  CanvasBinding(TCanvas& canvas, HDC dc) : FCanvas(canvas) { FCanvas.SetHandle(dc); }
  ~CanvasBinding() { FCanvas.SetHandle(nullptr); }
  CanvasBinding(const CanvasBinding&) = delete;
  CanvasBinding& operator=(const CanvasBinding&) = delete;

 private:
  TCanvas& FCanvas;
};

class WindowDC {
 public:
  explicit WindowDC(HWND window) : FWindow(window), FDC(GetDC(window)) {}
  ~WindowDC() {
    if (FDC) ReleaseDC(FWindow, FDC);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC Get() const { return FDC; }

 private:
  HWND FWindow;
  HDC FDC;
};

}  // namespace

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

void TCustomControl::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.ClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

void TCustomControl::PaintWindow(HDC dc) {
  CanvasBinding binding(FCanvas, dc);
  Paint();
}

void TCustomControl::PaintNow() {
  // A hidden control, as a button whose click just switched the page, shows nothing.
  if (!FHandle || !IsWindowVisible(FHandle)) return;
  WindowDC dc(FHandle);
  if (!dc.Get()) return;
  CanvasBinding binding(FCanvas, dc.Get());
  Paint();
}

}  // namespace vcl
