/*
 * Holds the state that controls share and turns its changes into repaints. A setter returns early
 * when nothing changes, otherwise stores the value and calls a virtual hook that subclasses can
 * extend. Painting is requested through the parent's window, so without a parent, or before its
 * window exists, only the fields change. Size changes come together in SetBounds, and font changes
 * in FontObjectChanged. The input methods at the end pass their arguments on to the event
 * handlers.
 */
#include "vcl/Control.h"

#include "vcl/WinControl.h"

namespace vcl {

// Shift and the left button held, with Alt up, give 0x01 | 0x08 = 0x09.
TShiftState MouseShiftState(WPARAM keyFlags) {
  TShiftState shift = 0;
  if (keyFlags & MK_SHIFT) shift |= ssShift;
  if (keyFlags & MK_CONTROL) shift |= ssCtrl;
  if (keyFlags & MK_LBUTTON) shift |= ssLeft;
  if (keyFlags & MK_RBUTTON) shift |= ssRight;
  if (keyFlags & MK_MBUTTON) shift |= ssMiddle;
  // The MK_ flags have no bit for Alt, so it is read from the keyboard; a negative result means
  // the key is down.
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

TShiftState KeyboardShiftState() {
  TShiftState shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  FFont.OnChange = [this](TPersistent*) { FontObjectChanged(); };
}

// The parent shows again what a shown control covered: a graphic control's pixels are the
// parent's, painted over by nothing else once it is gone.
TControl::~TControl() {
  if (!FParent) return;
  // Must come before the removal, since the area is marked through FParent.
  if (FVisible) TControl::Invalidate();
  FParent->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (parent == this) throw Exception(L"A control cannot be its own parent");
  if (FParent) {
    // Marks the old place while FParent still names the old parent; the call at the end marks the
    // new one.
    Invalidate();
    FParent->RemoveControl(this);
  }
  FParent = parent;
  if (!FParent) return;
  FParent->InsertControl(this);
  if (FParentFont) ParentFontChanged();
  Invalidate();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (FAutoSize && !(ComponentState() & csLoading)) {
    // CanAutoSize works on copies, so when it answers false the size asked for stands, whatever it
    // wrote to them.
    int autoWidth = width, autoHeight = height;
    if (CanAutoSize(autoWidth, autoHeight)) {
      width = autoWidth;
      height = autoHeight;
    }
  }
  // Comes after auto-sizing, so a negative size from either source becomes 0.
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  RECT old = BoundsRect();
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  // The fields already hold the new bounds, so the old rectangle is passed along for repainting
  // the place left behind.
  BoundsChanged(old);
}

// A graphic control's area is its parent's: both the old and the new place are painted
// again.
void TControl::BoundsChanged(const RECT& oldBounds) {
  if (!FParent || !FParent->HandleAllocated() || !FVisible) return;
  InvalidateRect(FParent->Handle(), &oldBounds, FALSE);
  Invalidate();
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  if (!visible) Invalidate();  // the parent shows again what was under it
  FVisible = visible;
  VisibleChanged();
}

void TControl::VisibleChanged() { Invalidate(); }

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  EnabledChanged();
  Invalidate();
}

void TControl::SetText(const std::wstring& text) {
  // Compares with GetText, which a subclass may override, and not with FCaption directly.
  if (text == GetText()) return;
  FCaption = text;
  TextChanged();
}

void TControl::TextChanged() { Invalidate(); }

void TControl::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  ColorChanged();
}

// Turning it off keeps the font as it is; turning it on takes the parent's at once.
void TControl::SetParentFont(bool value) {
  if (value == FParentFont) return;
  FParentFont = value;
  if (FParentFont) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  // The flag tells FontObjectChanged that this change comes from the parent; without it, the copy
  // would clear FParentFont and later parent changes would be ignored.
  FTakingParentFont = true;
  FFont.Assign(FParent->Font());
  FTakingParentFont = false;
}

// A font changed by hand is the control's own from then on.
void TControl::FontObjectChanged() {
  if (!FTakingParentFont) FParentFont = false;
  FontChanged();
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  if (FAutoSize) AdjustSize();
}

bool TControl::CanAutoSize(int&, int&) { return true; }

void TControl::AdjustSize() {
  if (ComponentState() & csLoading) return;
  // Asks for the present size again so that CanAutoSize can replace it; if it does not, SetBounds
  // finds nothing changed and returns.
  SetBounds(FLeft, FTop, FWidth, FHeight);
}

void TControl::Invalidate() {
  if (!FParent || !FParent->HandleAllocated()) return;
  RECT area = BoundsRect();
  // FALSE leaves the background unerased for this area.
  InvalidateRect(FParent->Handle(), &area, FALSE);
}

void TControl::Repaint() {
  if (!FParent || !FParent->HandleAllocated()) return;
  Invalidate();
  // Makes the parent's window paint everything it has pending, not just this control's area.
  UpdateWindow(FParent->Handle());
}

TWinControl* TControl::TopLevelParent() {
  TControl* control = this;
  while (control->FParent) control = control->FParent;
  // A control without a parent gives nullptr, even if it is a form itself. The cast holds because
  // any other result was reached through an FParent, which is a TWinControl.
  return control == this ? nullptr : static_cast<TWinControl*>(control);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

// The key goes by reference, so a handler can change it and the caller sees the new value; KeyUp
// and KeyPress do the same.
void TControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TControl::KeyPress(wchar_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TControl::DoExit() {
  if (OnExit) OnExit(this);
}

}  // namespace vcl
