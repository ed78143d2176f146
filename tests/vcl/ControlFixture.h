#pragma once
#include <windows.h>

#include <memory>

#include "vcl/Application.h"
#include "vcl/Form.h"

namespace vcl::test {

// A shown form on the virtual display, for controls that need real windows.
class ShownForm {
 public:
  explicit ShownForm(bool doubleBuffered = true) : FForm(std::make_unique<TForm>(nullptr)) {
    FForm->SetBounds(0, 0, 400, 300);
    FForm->SetColor(RGB(10, 20, 30));
    FForm->SetDoubleBuffered(doubleBuffered);
  }

  TForm& Form() { return *FForm; }
  void Show() {
    FForm->Show();
    Paint();
  }
  // Every pending message dispatched and every invalid area painted.
  void Paint() {
    Application->ProcessMessages();
    RedrawWindow(FForm->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    Application->ProcessMessages();
  }
  COLORREF PixelAt(int x, int y) {
    HDC dc = GetDC(FForm->Handle());
    COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(FForm->Handle(), dc);
    return color;
  }

 private:
  std::unique_ptr<TForm> FForm;
};

}  // namespace vcl::test
