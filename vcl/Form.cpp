#include "vcl/Form.h"

#include "vcl/Application.h"
#include "vcl/GdiObjects.h"

namespace vcl {
namespace {

// The program's own icon, as the framework names it in the executable's resources.
constexpr wchar_t ProgramIconName[] = L"MAINICON";

// The icon at the size the platform shows for `which` (ICON_BIG or ICON_SMALL), or
// nullptr when the program has none. Shared: the platform keeps it for the process.
HICON ProgramIcon(WPARAM which) {
  int size = GetSystemMetrics(which == ICON_BIG ? SM_CXICON : SM_CXSMICON);
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), ProgramIconName, IMAGE_ICON,
                                       size, size, LR_SHARED));
}

}  // namespace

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

// The taskbar button and the window switcher show the window's own icons.
void TForm::CreateWnd() {
  TWinControl::CreateWnd();
  for (WPARAM which : {ICON_BIG, ICON_SMALL})
    if (HICON icon = ProgramIcon(which))
      SendMessageW(FHandle, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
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
