/*
 * Keeps an EDIT window in step with the fields. The setters store the value first and send a
 * message only when the window exists; CreateParams and CreateWnd apply the stored values to a new
 * window, so properties may be set before or after it is made. Colours take another path: the
 * platform asks for them through CtlColor each time it paints.
 */
#include "vcl/Edit.h"

#include <oleacc.h>

namespace vcl {

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  FWidth = 121;
  FHeight = 21;
  FColor = clWindow;
  FTabStop = true;
  FControlStyle &= ~csDoubleClicks;  // the platform's control selects words itself
}

void TEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.BaseClassName = L"EDIT";
  params.Style |= ES_LEFT | ES_AUTOHSCROLL;
  params.Style &= ~WS_CLIPCHILDREN;
  if (FPasswordChar) params.Style |= ES_PASSWORD;
  if (FReadOnly) params.Style |= ES_READONLY;
  if (FBorderStyle == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::CreateWnd() {
  TWinControl::CreateWnd();
  // ES_PASSWORD alone would mask with the platform's own character; the message puts in the chosen
  // one.
  if (FPasswordChar) SendMessageW(FHandle, EM_SETPASSWORDCHAR, FPasswordChar, 0);
  if (FMaxLength > 0) SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(FMaxLength), 0);
}

void TEdit::SetPasswordChar(wchar_t value) {
  if (value == FPasswordChar) return;
  FPasswordChar = value;
  if (!FHandle) return;
  SendMessageW(FHandle, EM_SETPASSWORDCHAR, value, 0);
  Invalidate();
}

void TEdit::SetBorderStyle(TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  RecreateWindowStyle();
}

void TEdit::SetMaxLength(int value) {
  if (value == FMaxLength) return;
  FMaxLength = value;
  // Zero lifts an earlier limit, which CreateWnd need not do for a new window. A negative value
  // stays in the field but is sent as 0.
  if (FHandle) SendMessageW(FHandle, EM_LIMITTEXT, static_cast<WPARAM>(value > 0 ? value : 0), 0);
}

void TEdit::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  if (FHandle) SendMessageW(FHandle, EM_SETREADONLY, value, 0);
}

void TEdit::SelectAll() {
  if (FHandle) SendMessageW(FHandle, EM_SETSEL, 0, -1);
}

// The border is a frame style: changed in place and the frame recomputed.
void TEdit::RecreateWindowStyle() {
  if (!FHandle) return;
  LONG_PTR exStyle = GetWindowLongPtrW(FHandle, GWL_EXSTYLE);
  exStyle = FBorderStyle == bsSingle ? exStyle | WS_EX_CLIENTEDGE : exStyle & ~WS_EX_CLIENTEDGE;
  SetWindowLongPtrW(FHandle, GWL_EXSTYLE, exStyle);
  // SWP_FRAMECHANGED makes the platform apply the new style; the zero position and size are
  // ignored.
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

HBRUSH TEdit::CtlColor(HDC dc) {
  SetTextColor(dc, ColorToRGB(Font().Color()));
  SetBkColor(dc, ColorToRGB(Color()));
  // The brush stays owned here and is reused until ColorChanged drops it, so the platform must not
  // be left to delete it.
  if (!FBrush) FBrush.Reset(CreateSolidBrush(ColorToRGB(Color())));
  return FBrush.Get();
}

void TEdit::ColorChanged() {
  FBrush.Reset();
  Invalidate();
}

// The platform's control paints itself.
void TEdit::Dispatch(TMessage& message) {
  if (message.Msg == WM_PAINT || message.Msg == WM_ERASEBKGND) return DefaultHandler(message);
  TWinControl::Dispatch(message);
}

void TEdit::CommandNotify(WORD code) {
  // EN_CHANGE also follows text set by code, so a handler that sets the text is entered again.
  if (code == EN_CHANGE && OnChange) OnChange(this);
}

void TEdit::GetAccessibleInfo(TAccessibleInfo& info) const {
  TWinControl::GetAccessibleInfo(info);
  info.Role = ROLE_SYSTEM_TEXT;
  if (FReadOnly) info.State |= STATE_SYSTEM_READONLY;
  if (FPasswordChar)
    info.State |= STATE_SYSTEM_PROTECTED;
  else
    info.Value = Text();
}

}  // namespace vcl
