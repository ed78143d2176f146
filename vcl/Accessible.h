#pragma once
#include <windows.h>
#include <oaidl.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vcl {

class TControl;
class TWinControl;
class TAccessibleObject;

// What a screen reader is told about one control, in the terms of the platform's
// accessibility interface (the ROLE_SYSTEM_* and STATE_SYSTEM_* values of <oleacc.h>).
// A control whose Role stays 0 is not shown to a screen reader at all: a picture without
// a name is decoration.
struct TAccessibleInfo {
  long Role = 0;
  std::wstring Name;
  long State = 0;
  // The text of an edit box; none for other controls. A protected one (STATE_SYSTEM_PROTECTED,
  // a password) is never told.
  std::optional<std::wstring> Value;
  // The name of the default action, which clicks the control ("Press"); empty: none.
  std::wstring DefaultAction;
};

// The children of `parent` that a screen reader sees: shown, with a role, in reading order.
std::vector<TControl*> AccessibleChildren(const TWinControl& parent);

// Reading order of rectangles on one surface: rows from top to bottom, each row from left
// to right. A rectangle joins the row of the one above it when its vertical middle lies
// within that one's height, so a caption and the box beside it read as one line even
// when their tops differ by a few pixels. The result holds indexes into `bounds`.
std::vector<std::size_t> ReadingOrder(const std::vector<RECT>& bounds);

// The text a label shows for its caption: "&&" is one "&", a single "&" only marks the
// next character as the accelerator.
std::wstring TextWithoutAccelerator(const std::wstring& caption);

// The posted message that asks a windowed control to do its default action (a screen
// reader's request): the request returns at once, and the click runs from the message
// loop, as a mouse click would.
UINT AccessibleActionMessage();

// Owns one reference to a control's accessible object, made at a screen reader's first
// request. Letting go cuts the object off from the control and from the screen readers that
// hold it: they get errors from then on, never a freed control.
class TAccessibleLink {
 public:
  TAccessibleLink() = default;
  ~TAccessibleLink() { Detach(); }
  TAccessibleLink(const TAccessibleLink&) = delete;
  TAccessibleLink& operator=(const TAccessibleLink&) = delete;

  // The object of `control`, made on first need.
  TAccessibleObject& Object(TWinControl& control);
  void Detach();

 private:
  TAccessibleObject* FObject = nullptr;
};

// The platform's own object of a window as a whole (its frame, holding the client area):
// the parent of a top-level control's object.
HRESULT PlatformWindowObject(HWND window, IDispatch** object);

// The answer to WM_GETOBJECT for a control's client area: the object, handed across to the
// asking process; 0 when the platform's accessibility library cannot be had.
LRESULT AnswerAccessibleRequest(TAccessibleObject& object, WPARAM flags);

}  // namespace vcl
