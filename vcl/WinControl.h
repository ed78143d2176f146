#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "vcl/Accessible.h"
#include "vcl/BackBuffer.h"
#include "vcl/Control.h"
#include "vcl/Message.h"

namespace vcl {

// How a windowed control's window is made: CreateParams fills it, CreateHandle makes the
// window from it and the fields in one place.
struct TCreateParams {
  std::wstring Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
  // The window class: registered once under this name, optionally as a superclass of a
  // platform class (its window procedure then handles what the control does not).
  std::wstring WinClassName;
  std::wstring BaseClassName;
  UINT ClassStyle = 0;
};

// A control with a window of its own. The window is made on first need (Handle, or when
// its parent's window exists) from the fields held until then. Children are kept in
// creation order; graphic children are painted by this control, under every windowed
// child. Messages go WindowProc (replaceable) -> WndProc -> Dispatch -> a handler or
// DefaultHandler.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { Handle(); }

  // Children in creation order, windowed and graphic alike.
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls[index]; }

  // Focus: Focused is true when this control's window has the keyboard focus.
  bool Focused() const;
  virtual bool CanFocus() const;
  void SetFocus();

  // Tab order among the windowed children of one parent: 0, 1, ... in creation order
  // unless changed.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value);
  // Moves the focus from `current` to the next (or previous) focusable tab stop among this
  // control's windowed descendants, wrapping around; false when there is none.
  bool SelectNext(TWinControl* current, bool forward);

  // Paints the window's invalid area into a bitmap first and copies it at once.
  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }

  // The replaceable window procedure; WndProc is the control's own and the default.
  TWndMethod WindowProc;
  virtual void WndProc(TMessage& message);
  // Sends a message to the control's handlers; what none handles goes to DefaultHandler.
  virtual void Dispatch(TMessage& message);
  void Perform(UINT msg, WPARAM wParam, LPARAM lParam);

  void Invalidate() override;
  void Repaint() override;

  // The control whose window this is, or nullptr.
  static TWinControl* FindControl(HWND window);

  // What a screen reader sees of the control's client area and its windowless children;
  // made at the first request (vcl/Accessible.h).
  TAccessibleObject& AccessibleObject() { return FAccessible.Object(*this); }
  // A client area named by its caption or by the label whose FocusControl it is.
  void GetAccessibleInfo(TAccessibleInfo& info) const override;

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateHandle();
  // After the window exists: the font goes to it and children's windows are made.
  virtual void CreateWnd();
  void DestroyHandle();
  // What the platform would do with a message nobody handled.
  virtual void DefaultHandler(TMessage& message);

  // Paints the control's own area; graphic children are painted after it.
  virtual void PaintWindow(HDC dc);
  // Graphic children that intersect `area`, in creation order, each clipped to its bounds
  // with its origin at its top-left corner.
  void PaintControls(HDC dc, const RECT& area);
  // Whether an opaque graphic child from `first` on covers all of `part`.
  bool HiddenByControls(std::size_t first, const RECT& part) const;
  // The colour handler of a child that is a platform control (an edit): its brush, or
  // nullptr for the platform's colours.
  virtual HBRUSH CtlColor(HDC dc);
  // A notification (WM_COMMAND) that a platform control sent to its parent about itself.
  virtual void CommandNotify(WORD code);

  void BoundsChanged(const RECT& oldBounds) override;
  void VisibleChanged() override;
  // Shows or hides this child's window as Visible says, without moving it.
  void ShowChildWindow();
  void EnabledChanged() override;
  std::wstring GetText() const override;
  void TextChanged() override;
  void FontChanged() override;

  // Messages with a handler of their own.
  virtual void WMPaint(TMessage& message);
  virtual void WMEraseBkgnd(TMessage& message);
  virtual void WMMouse(TMessage& message);
  virtual void WMKey(TMessage& message);
  virtual void WMFocus(TMessage& message);
  virtual void WMGetObject(TMessage& message);
  // A screen reader asked for the default action: a click, when the control has one and a
  // click could reach it.
  virtual void AccessibleActionRequested();

  HWND FHandle = nullptr;
  // A paint that failed has been reported; later failures go to the debugger output only,
  // until a paint succeeds again.
  bool FPaintFailureShown = false;

 private:
  friend class TControl;
  static LRESULT CALLBACK StandardWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void WindowedChildren(std::vector<TWinControl*>& list);
  void CreateChildHandles();
  // Screen readers lose the control's object, and labels stop naming it.
  void ForgetAccessibility();

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  TBackBuffer FBackBuffer;
  WNDPROC FDefWndProc = DefWindowProcW;
  bool FClicked = false;
  TAccessibleLink FAccessible;

 protected:
  bool FTabStop = false;
  bool FDoubleBuffered = false;
};

}  // namespace vcl
