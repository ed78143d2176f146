/*
 * Turns window messages into the pointer, button and key flags that derived controls paint from.
 * MouseMove arms the platform's tracking on entry, and the leave and hover messages it asks for
 * come back through Dispatch to the private handlers. Each handler changes its flag before
 * repainting, so the paint already sees the new state. The mouse and key overrides then pass the
 * call on to the base class, whether or not a flag changed.
 */
#include "controls/GsCustomControl.h"

#include <oleacc.h>
#include <windowsx.h>

namespace k3307 {

bool IsPressKey(WORD key) { return key == VK_SPACE || key == VK_RETURN; }

GsCustomControl::GsCustomControl(vcl::TComponent* owner) : vcl::TCustomControl(owner) { SetParentFont(false); }

// The far edges are exclusive: with a width of 80, x = 79 is inside and x = 80 is not. MouseMove
// asks this virtual method, so an override can give the control another hot shape.
bool GsCustomControl::IsPointInside(int x, int y) { return x >= 0 && x < Width() && y >= 0 && y < Height(); }

void GsCustomControl::SetEnabled(bool enabled) {
  vcl::TCustomControl::SetEnabled(enabled);
  Invalidate();
}

void GsCustomControl::ArmMouseTracking() {
  if (!HandleAllocated()) return;
  TRACKMOUSEEVENT request{};
  request.cbSize = sizeof request;
  // FRepeated is read only when a request is made, so switching it on while the pointer is already
  // inside has no effect until the next entry.
  request.dwFlags = TME_LEAVE | (FRepeated ? TME_HOVER : 0);
  request.hwndTrack = Handle();
  request.dwHoverTime = HOVER_DEFAULT;
  TrackMouseEvent(&request);
}

void GsCustomControl::MouseMove(vcl::TShiftState shift, int x, int y) {
  if (IsPointInside(x, y)) {
    if (!FMouseInside) {
      ArmMouseTracking();
      FMouseInside = true;
      PaintNow();
      if (OnMouseEnter) OnMouseEnter(this);
    }
  } else if (FMouseInside) {
    // Moves outside can arrive while the mouse is captured. Only the flag drops here; OnMouseLeave
    // is left to MouseLeft.
    FMouseInside = false;
    PaintNow();
  }
  vcl::TCustomControl::MouseMove(shift, x, y);
}

void GsCustomControl::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  // A repeat from MouseHovered finds the flag already set, so it skips the repaint but still
  // reaches the base class as a new press.
  if (button == vcl::mbLeft && !FMousePressed) {
    FMousePressed = true;
    PaintNow();
  }
  vcl::TCustomControl::MouseDown(button, shift, x, y);
}

void GsCustomControl::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) {
  if (button == vcl::mbLeft && FMousePressed) {
    FMousePressed = false;
    PaintNow();
  }
  vcl::TCustomControl::MouseUp(button, shift, x, y);
}

void GsCustomControl::KeyDown(WORD& key, vcl::TShiftState shift) {
  // A key held down sends repeated key-down messages; the flag lets only the first one repaint.
  if (IsPressKey(key) && !FKeyPressed) {
    FKeyPressed = true;
    PaintNow();
  }
  vcl::TCustomControl::KeyDown(key, shift);
}

void GsCustomControl::KeyUp(WORD& key, vcl::TShiftState shift) {
  if (IsPressKey(key) && FKeyPressed) {
    FKeyPressed = false;
    PaintNow();
  }
  vcl::TCustomControl::KeyUp(key, shift);
}

void GsCustomControl::DoEnter() {
  PaintNow();
  vcl::TCustomControl::DoEnter();
}

void GsCustomControl::DoExit() {
  PaintNow();
  vcl::TCustomControl::DoExit();
}

void GsCustomControl::Dispatch(vcl::TMessage& message) {
  switch (message.Msg) {
    case WM_MOUSELEAVE: return MouseLeft(message);
    case WM_MOUSEHOVER: return MouseHovered(message);
    case WM_CAPTURECHANGED: return CaptureLost(message);
    case WM_ERASEBKGND:
      // The control paints every pixel itself; erasing first would only flicker.
      message.Result = 1;
      return;
    default: vcl::TCustomControl::Dispatch(message);
  }
}

void GsCustomControl::MouseLeft(vcl::TMessage&) {
  FMouseInside = false;
  PaintNow();
  if (OnMouseLeave) OnMouseLeave(this);
}

// The platform sends one hover per request: a held button is pressed again and the
// request renewed, so a button held still repeats once every hover interval.
void GsCustomControl::MouseHovered(vcl::TMessage& message) {
  vcl::TShiftState shift = vcl::MouseShiftState(message.WParam);
  int x = GET_X_LPARAM(message.LParam);
  int y = GET_Y_LPARAM(message.LParam);
  // The left button wins when several are held. With none held nothing is pressed, yet the request
  // is still renewed, so a button pressed later over a resting pointer can repeat.
  if (shift & vcl::ssLeft)
    MouseDown(vcl::mbLeft, shift, x, y);
  else if (shift & vcl::ssRight)
    MouseDown(vcl::mbRight, shift, x, y);
  else if (shift & vcl::ssMiddle)
    MouseDown(vcl::mbMiddle, shift, x, y);
  ArmMouseTracking();
}

void GsCustomControl::CaptureLost(vcl::TMessage& message) {
  // Once another window has the capture, the button's release may never arrive here, and without
  // this reset the control would stay pressed.
  FMousePressed = false;
  Invalidate();
  vcl::TCustomControl::Dispatch(message);
}

void GsCustomControl::GetAccessibleInfo(vcl::TAccessibleInfo& info) const {
  vcl::TCustomControl::GetAccessibleInfo(info);
  if (FMouseInside) info.State |= STATE_SYSTEM_HOTTRACKED;
  if (FMousePressed || FKeyPressed) info.State |= STATE_SYSTEM_PRESSED;
}

}  // namespace k3307
