#include "vcl/WinControl.h"

#include <algorithm>
#include <map>

#include "common/DebugOutput.h"
#include "vcl/Application.h"
#include "vcl/Exceptions.h"
#include "vcl/GdiObjects.h"
#include "vcl/GraphicControl.h"

namespace vcl {
namespace {

// The window property that leads from a window to its control. A property rather than
// GWLP_USERDATA, which a superclassed platform control may use for itself.
constexpr wchar_t ControlProperty[] = L"K3307.vcl.Control";

// The control whose window is being made: the first message of a new window finds it here.
thread_local TWinControl* CreationControl = nullptr;

// The platform's window procedure behind each registered class (DefWindowProcW, or the
// original procedure of a superclassed platform class).
std::map<std::wstring, WNDPROC>& ClassProcedures() {
  static std::map<std::wstring, WNDPROC> procedures;
  return procedures;
}

WNDPROC RegisterWindowClass(const TCreateParams& params, WNDPROC standardProcedure) {
  auto& procedures = ClassProcedures();
  auto known = procedures.find(params.WinClassName);
  if (known != procedures.end()) return known->second;

  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  WNDPROC defaultProcedure = DefWindowProcW;
  if (!params.BaseClassName.empty()) {
    if (!GetClassInfoExW(nullptr, params.BaseClassName.c_str(), &windowClass))
      throw EInvalidGraphic(L"Unknown window class " + params.BaseClassName);
    defaultProcedure = windowClass.lpfnWndProc;
  } else {
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  }
  // A superclass keeps the platform class's own styles (EDIT's CS_DBLCLKS selects a word
  // on a double-click) and adds the control's; it is no global class of its own.
  windowClass.style = (windowClass.style & ~CS_GLOBALCLASS) | params.ClassStyle;
  windowClass.lpfnWndProc = standardProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = nullptr;
  windowClass.lpszClassName = params.WinClassName.c_str();
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw EInvalidGraphic(L"Cannot register the window class " + params.WinClassName);
  procedures[params.WinClassName] = defaultProcedure;
  return defaultProcedure;
}

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONDBLCLK; }

// Ends the paint of BeginPaint in every case.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : FWindow(window) { FDC = BeginPaint(window, &FPaint); }
  ~PaintScope() { EndPaint(FWindow, &FPaint); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;

  HDC DC() const { return FDC; }
  const RECT& Area() const { return FPaint.rcPaint; }

 private:
  HWND FWindow;
  PAINTSTRUCT FPaint;
  HDC FDC;
};

}  // namespace

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
  WindowProc = [this](TMessage& message) { WndProc(message); };
}

// Children may outlive this part of the object while the owner frees them: they are let
// go first, and their windows go with this one.
TWinControl::~TWinControl() {
  ForgetAccessibility();
  for (TControl* control : FControls) control->FParent = nullptr;
  FControls.clear();
  FTabList.clear();
  // The derived parts are gone: the last messages of the window go to the platform.
  WindowProc = [this](TMessage& message) { DefaultHandler(message); };
  DestroyHandle();
}

HWND TWinControl::Handle() {
  if (!FHandle) CreateHandle();
  return FHandle;
}

TWinControl* TWinControl::FindControl(HWND window) {
  if (!window) return nullptr;
  return static_cast<TWinControl*>(GetPropW(window, ControlProperty));
}

void TWinControl::CreateParams(TCreateParams& params) {
  params.Caption = FCaption;
  params.Style = WS_CLIPCHILDREN;
  if (FParent) params.Style |= WS_CHILD | WS_CLIPSIBLINGS;
  else params.Style |= WS_POPUP;
  if (FVisible && FParent) params.Style |= WS_VISIBLE;
  if (!FEnabled) params.Style |= WS_DISABLED;
  if (FTabStop) params.Style |= WS_TABSTOP;
  params.X = FLeft;
  params.Y = FTop;
  params.Width = FWidth;
  params.Height = FHeight;
  params.WndParent = FParent ? FParent->Handle() : nullptr;
  params.WinClassName = ClassName();
  if (FControlStyle & csDoubleClicks) params.ClassStyle |= CS_DBLCLKS;
}

void TWinControl::CreateHandle() {
  if (FHandle) return;
  TCreateParams params;
  CreateParams(params);
  if (FHandle) return;  // the parent's window, made just now, made this one too
  FDefWndProc = RegisterWindowClass(params, &TWinControl::StandardWndProc);
  CreationControl = this;
  HWND window = CreateWindowExW(params.ExStyle, params.WinClassName.c_str(), params.Caption.c_str(),
                                params.Style, params.X, params.Y, params.Width, params.Height,
                                params.WndParent, nullptr, GetModuleHandleW(nullptr), nullptr);
  CreationControl = nullptr;
  if (!window) throw EInvalidGraphic(L"Cannot create the window of " + std::wstring(ClassName()));
  FHandle = window;
  CreateWnd();
}

void TWinControl::CreateWnd() {
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  CreateChildHandles();
}

void TWinControl::CreateChildHandles() {
  for (TControl* control : FControls)
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) windowed->HandleNeeded();
}

// The window text is kept for the next window: the user's typing in an edit lives only
// there, and a control moved to another parent gets a new window.
void TWinControl::DestroyHandle() {
  if (!FHandle) return;
  FCaption = GetText();
  DestroyWindow(FHandle);
  FHandle = nullptr;
}

void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) return;
  FTabList.push_back(windowed);
  if (FHandle) windowed->HandleNeeded();
}

void TWinControl::RemoveControl(TControl* control) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), control), FTabList.end());
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed) windowed->DestroyHandle();
}

bool TWinControl::Focused() const { return FHandle && FHandle == GetFocus(); }

bool TWinControl::CanFocus() const {
  for (const TControl* control = this; control; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() { ::SetFocus(Handle()); }

int TWinControl::TabOrder() const {
  if (!FParent) return -1;
  auto& list = FParent->FTabList;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!FParent) return;
  auto& list = FParent->FTabList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
}

void TWinControl::SetTabStop(bool value) {
  if (value == FTabStop) return;
  FTabStop = value;
  if (!FHandle) return;
  LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
  SetWindowLongPtrW(FHandle, GWL_STYLE, value ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

// Depth first in tab order, as the keyboard walks them.
void TWinControl::WindowedChildren(std::vector<TWinControl*>& list) {
  for (TWinControl* child : FTabList) {
    list.push_back(child);
    child->WindowedChildren(list);
  }
}

bool TWinControl::SelectNext(TWinControl* current, bool forward) {
  std::vector<TWinControl*> all;
  WindowedChildren(all);
  std::vector<TWinControl*> stops;
  for (TWinControl* control : all)
    if (control->FTabStop && control->CanFocus()) stops.push_back(control);
  if (stops.empty()) return false;
  auto found = std::find(stops.begin(), stops.end(), current);
  size_t count = stops.size();
  size_t next;
  if (found == stops.end()) {
    next = forward ? 0 : count - 1;
  } else {
    size_t index = static_cast<size_t>(found - stops.begin());
    next = forward ? (index + 1) % count : (index + count - 1) % count;
  }
  stops[next]->SetFocus();
  return true;
}

void TWinControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, FALSE);
}

void TWinControl::Repaint() {
  if (!FHandle) return;
  InvalidateRect(FHandle, nullptr, FALSE);
  UpdateWindow(FHandle);
}

void TWinControl::BoundsChanged(const RECT&) {
  if (FHandle)
    SetWindowPos(FHandle, nullptr, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::VisibleChanged() {
  if (!FParent && FVisible) HandleNeeded();
  if (!FHandle) return;
  if (FParent) return ShowChildWindow();
  ShowWindow(FHandle, FVisible ? SW_SHOW : SW_HIDE);
  if (FVisible) UpdateWindow(FHandle);
}

// A page switch shows and hides a handful of children at once. The window is neither
// moved nor sized, so there are no bits to keep, and its erase can wait for its paint:
// under Wine that makes a show or a hide two to five times cheaper than ShowWindow's. What
// ShowWindow does beyond that for a child is giving the focus back to the parent when the
// focused window hides.
void TWinControl::ShowChildWindow() {
  bool hadFocus = !FVisible && GetFocus() == FHandle;
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_DEFERERASE |
                   (FVisible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  if (hadFocus) ::SetFocus(FParent->Handle());
}

void TWinControl::EnabledChanged() {
  if (FHandle) EnableWindow(FHandle, FEnabled);
}

std::wstring TWinControl::GetText() const {
  if (!FHandle) return FCaption;
  int length = GetWindowTextLengthW(FHandle);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(FHandle, text.data(), length + 1)));
  return text;
}

void TWinControl::TextChanged() {
  if (FHandle) SetWindowTextW(FHandle, FCaption.c_str());
  Invalidate();
}

void TWinControl::FontChanged() {
  if (FHandle) SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
  Invalidate();
  for (TControl* control : FControls) control->ParentFontChanged();
}

void TWinControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message = {msg, wParam, lParam, 0};
  WindowProc(message);
}

void TWinControl::WndProc(TMessage& message) { Dispatch(message); }

void TWinControl::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      return WMPaint(message);
    case WM_ERASEBKGND:
      return WMEraseBkgnd(message);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return WMKey(message);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return WMFocus(message);
    case WM_GETOBJECT:
      return WMGetObject(message);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (TWinControl* child = FindControl(reinterpret_cast<HWND>(message.LParam))) {
        if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(message.WParam))) {
          message.Result = reinterpret_cast<LRESULT>(brush);
          return;
        }
      }
      break;
    case WM_COMMAND:
      if (TWinControl* child = FindControl(reinterpret_cast<HWND>(message.LParam)))
        child->CommandNotify(HIWORD(message.WParam));
      break;
    default:
      if (IsMouseMessage(message.Msg)) return WMMouse(message);
      if (message.Msg == AccessibleActionMessage()) return AccessibleActionRequested();
      break;
  }
  DefaultHandler(message);
}

void TWinControl::DefaultHandler(TMessage& message) {
  if (!FHandle) return;
  message.Result = CallWindowProcW(FDefWndProc, FHandle, message.Msg, message.WParam, message.LParam);
}

HBRUSH TWinControl::CtlColor(HDC) { return nullptr; }

void TWinControl::CommandNotify(WORD) {}

void TWinControl::WMEraseBkgnd(TMessage& message) {
  message.Result = 1;
  // Double-buffered and opaque controls cover every pixel in their paint.
  if (FDoubleBuffered || (FControlStyle & csOpaque)) return;
  RECT area = ClientRect();
  UniqueBrush brush(CreateSolidBrush(ColorToRGB(FColor)));
  FillRect(reinterpret_cast<HDC>(message.WParam), &area, brush.Get());
}

void TWinControl::PaintWindow(HDC) {}

namespace {

TGraphicControl* ShownGraphic(TControl* control) {
  auto* graphic = dynamic_cast<TGraphicControl*>(control);
  if (!graphic || !graphic->Visible() || graphic->Width() <= 0 || graphic->Height() <= 0) return nullptr;
  return graphic;
}

bool Contains(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

// What lies wholly under an opaque graphic child is not painted at all: a page's picture
// covers the window's background picture and the form's own colour, which would otherwise
// be drawn (and decoded) for nothing.
//
// The top-most are asked first: whether a picture is opaque is learnt by decoding it, and
// one under the cover need never be.
bool TWinControl::HiddenByControls(std::size_t first, const RECT& part) const {
  for (std::size_t later = FControls.size(); later-- > first;) {
    TGraphicControl* graphic = ShownGraphic(FControls[later]);
    if (graphic && Contains(graphic->BoundsRect(), part) && graphic->Opaque()) return true;
  }
  return false;
}

void TWinControl::PaintControls(HDC dc, const RECT& area) {
  for (std::size_t index = 0; index < FControls.size(); ++index) {
    TGraphicControl* graphic = ShownGraphic(FControls[index]);
    if (!graphic) continue;
    RECT bounds = graphic->BoundsRect(), overlap;
    if (!IntersectRect(&overlap, &bounds, &area) || HiddenByControls(index + 1, overlap)) continue;
    int saved = SaveDC(dc);
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    IntersectClipRect(dc, 0, 0, graphic->Width(), graphic->Height());
    graphic->PaintOn(dc);
    RestoreDC(dc, saved);
  }
}

// A double-buffered control paints the invalid area into its back buffer first and copies
// it to the window in one go, so a page drawn in layers never flickers. Windowed
// children are clipped out of the window (WS_CLIPCHILDREN) and paint themselves.
void TWinControl::WMPaint(TMessage& message) {
  message.Result = 0;
  PaintScope paint(FHandle);
  const RECT& area = paint.Area();
  try {
    // Without a back buffer (no memory for it) the paint goes straight to the window.
    HDC buffer = FDoubleBuffered ? FBackBuffer.Prepare(area) : nullptr;
    HDC target = buffer ? buffer : paint.DC();
    if (!HiddenByControls(0, area)) PaintWindow(target);
    PaintControls(target, area);
    if (buffer)
      BitBlt(paint.DC(), area.left, area.top, area.right - area.left, area.bottom - area.top, buffer, area.left,
             area.top, SRCCOPY);
    FPaintFailureShown = false;
  } catch (const Exception& error) {
    // The display of the error uncovers the window, which paints again and would fail
    // again: one display per run of failures.
    if (!FPaintFailureShown) {
      FPaintFailureShown = true;
      throw;
    }
    k3307::DebugOut(L"[K3307] paint of " + std::wstring(ClassName()) + L" failed again: " + error.Message());
  }
}

void TWinControl::WMMouse(TMessage& message) {
  int x = static_cast<short>(LOWORD(message.LParam));
  int y = static_cast<short>(HIWORD(message.LParam));
  TShiftState shift = MouseShiftState(message.WParam);
  TMouseButton button = mbLeft;
  switch (message.Msg) {
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK: button = mbRight; break;
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK: button = mbMiddle; break;
    default: break;
  }
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      MouseMove(shift, x, y);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (button == mbLeft) {
        if (FControlStyle & csCaptureMouse) SetCapture(FHandle);
        if (FControlStyle & csClickEvents) FClicked = true;
      }
      MouseDown(button, shift, x, y);
      break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      if (button == mbLeft) {
        if (FControlStyle & csCaptureMouse) SetCapture(FHandle);
        if (FControlStyle & csClickEvents) DblClick();
      }
      MouseDown(button, shift | ssDouble, x, y);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (button == mbLeft) {
        // Capture goes first (the control hears WM_CAPTURECHANGED), then the click when
        // the press began here and the release is over the control.
        if (GetCapture() == FHandle) ReleaseCapture();
        bool clicked = FClicked;
        FClicked = false;
        POINT point = {x, y};
        RECT client = ClientRect();
        if (clicked && PtInRect(&client, point)) Click();
      }
      MouseUp(button, shift, x, y);
      break;
    default:
      break;
  }
  DefaultHandler(message);
}

void TWinControl::WMKey(TMessage& message) {
  if (message.Msg == WM_CHAR) {
    auto key = static_cast<wchar_t>(message.WParam);
    KeyPress(key);
    if (key == 0) return;  // a handler that clears the key keeps it from the control
    message.WParam = key;
  } else {
    auto key = static_cast<WORD>(message.WParam);
    if (message.Msg == WM_KEYDOWN)
      KeyDown(key, KeyboardShiftState());
    else
      KeyUp(key, KeyboardShiftState());
    if (key == 0) return;
    message.WParam = key;
  }
  DefaultHandler(message);
}

void TWinControl::WMFocus(TMessage& message) {
  DefaultHandler(message);
  if (message.Msg == WM_SETFOCUS)
    DoEnter();
  else
    DoExit();
}

// Exceptions stop here: they must not unwind through the platform's frames. The
// application shows them, as the framework does, and the loop goes on.
LRESULT CALLBACK TWinControl::StandardWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  TWinControl* control = FindControl(window);
  if (!control && CreationControl) {
    control = std::exchange(CreationControl, nullptr);
    control->FHandle = window;
    SetPropW(window, ControlProperty, control);
  }
  if (!control) return DefWindowProcW(window, msg, wParam, lParam);

  TMessage message = {msg, wParam, lParam, 0};
  try {
    control->WindowProc(message);
  } catch (const Exception& error) {
    Application->ShowException(error);
  } catch (...) {
    Application->ShowException(Exception(L""));
  }
  if (msg == WM_NCDESTROY) {
    RemovePropW(window, ControlProperty);
    if (control->FHandle == window) control->FHandle = nullptr;
  }
  return message.Result;
}

}  // namespace vcl
