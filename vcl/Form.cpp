#include "vcl/Form.h"

#include "vcl/Application.h"
#include "vcl/Exceptions.h"

namespace vcl {
namespace {

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &existing)) return;
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  if (!RegisterClassExW(&windowClass)) throw EInvalidGraphic(L"Cannot register the window class");
}

}  // namespace

TForm::TForm(TComponent* owner) : TComponent(owner) {
  WindowProc = [this](TMessage& message) { WndProc(message); };
  FFont.OnChange = [this](TPersistent*) { Invalidate(); };
}

TForm::~TForm() { DestroyHandle(); }

void TForm::SetCaption(const std::wstring& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  if (FHandle) SetWindowTextW(FHandle, FCaption.c_str());
}

void TForm::SetBounds(int left, int top, int width, int height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  if (FHandle) SetWindowPos(FHandle, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  Invalidate();
}

HWND TForm::Handle() {
  if (!FHandle) CreateHandle();
  return FHandle;
}

void TForm::CreateHandle() {
  RegisterWindowClass(ClassName(), &TForm::StandardWndProc);
  DWORD exStyle = Application->MainFormOnTaskBar() ? WS_EX_APPWINDOW : 0;
  HWND window = CreateWindowExW(exStyle, ClassName(), FCaption.c_str(), WS_POPUP | WS_CLIPCHILDREN,
                                FLeft, FTop, FWidth, FHeight, nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
  if (!window) throw EInvalidGraphic(L"Cannot create the window of " + Name());
  FHandle = window;
  if (FVisible) ShowWindow(FHandle, SW_SHOW);
}

void TForm::DestroyHandle() {
  if (!FHandle) return;
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
  DestroyWindow(FHandle);
  FHandle = nullptr;
}

void TForm::SetVisible(bool visible) {
  FVisible = visible;
  if (visible) HandleNeeded();
  if (!FHandle) return;
  ShowWindow(FHandle, visible ? SW_SHOW : SW_HIDE);
  if (visible) UpdateWindow(FHandle);
}

void TForm::Close() {
  if (Application->MainForm() == this)
    Application->Terminate();
  else
    Hide();
}

void TForm::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, FALSE);
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::PaintWindow(HDC dc) {
  RECT area = {0, 0, FWidth, FHeight};
  HBRUSH brush = CreateSolidBrush(ColorToRGB(FColor));
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// Double buffering paints the whole client area into a bitmap first, so a page drawn
// in several layers never flickers on the screen.
void TForm::WMPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(FHandle, &paint);
  if (!FDoubleBuffered) {
    PaintWindow(dc);
  } else {
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, FWidth, FHeight);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    PaintWindow(memory);
    const RECT& area = paint.rcPaint;
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, memory,
           area.left, area.top, SRCCOPY);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
  }
  EndPaint(FHandle, &paint);
}

void TForm::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;  // WM_PAINT covers every pixel
      return;
    case WM_PAINT:
      WMPaint();
      message.Result = 0;
      return;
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
  message.Result = DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
}

// Exceptions stop here: they must not unwind through the platform's frames. The
// application shows them, as the framework does, and the loop goes on.
LRESULT CALLBACK TForm::StandardWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!form) return DefWindowProcW(window, msg, wParam, lParam);
  if (!form->FHandle) form->FHandle = window;

  TMessage message = {msg, wParam, lParam, 0};
  try {
    form->WindowProc(message);
  } catch (const Exception& error) {
    Application->ShowException(error);
  } catch (...) {
    Application->ShowException(Exception(L""));
  }
  return message.Result;
}

}  // namespace vcl
