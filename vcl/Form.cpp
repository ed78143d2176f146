#include "vcl/Form.h"

#include "vcl/Application.h"
#include "vcl/GdiObjects.h"

namespace vcl {

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  FWidth = 320;
  FHeight = 240;
  FVisible = false;
  FParentFont = false;
  FControlStyle |= csOpaque;  // PaintWindow covers every pixel
}

TForm::~TForm() = default;

void TForm::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.Style = WS_POPUP | WS_CLIPCHILDREN;
  params.WndParent = nullptr;
  if (Application->MainFormOnTaskBar()) params.ExStyle |= WS_EX_APPWINDOW;
}

void TForm::Close() {
  if (Application->MainForm() == this)
    Application->Terminate();
  else
    Hide();
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::PaintWindow(HDC dc) {
  RECT area = ClientRect();
  UniqueBrush brush(CreateSolidBrush(ColorToRGB(Color())));
  FillRect(dc, &area, brush.Get());
}

void TForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_CLOSE:
      Close();
      message.Result = 0;
      return;
    case WM_SHOWWINDOW:
      FVisible = message.WParam != 0;
      break;
    default:
      break;
  }
  TWinControl::WndProc(message);
}

TForm* GetParentForm(TControl* control) {
  while (control && control->Parent()) control = control->Parent();
  return dynamic_cast<TForm*>(control);
}

}  // namespace vcl
