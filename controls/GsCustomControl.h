#pragma once
#include <windows.h>

#include "vcl/Bitmap.h"
#include "vcl/CustomControl.h"

namespace k3307 {

// The behaviour every skinned button shares: it follows the pointer (enter, leave,
// optional hover repeat), the left button, Space/Enter and the focus in three flags, and
// repaints at once on every change. It paints nothing of its own.
class GsCustomControl : public vcl::TCustomControl {
 public:
  explicit GsCustomControl(vcl::TComponent* owner);

  // With Repeated, a held mouse button raises MouseDown again every hover interval while
  // the pointer rests on the control.
  bool Repeated() const { return FRepeated; }
  void SetRepeated(bool value) { FRepeated = value; }

  vcl::TNotifyEvent OnMouseEnter;
  // Raised when the platform reports that the pointer left.
  vcl::TNotifyEvent OnMouseLeave;

  bool MouseInside() const { return FMouseInside; }
  bool KeyPressed() const { return FKeyPressed; }
  bool MousePressed() const { return FMousePressed; }
  // The index of the bitmap painted last; -1 before the first paint.
  int PaintedIndex() const { return FPaintedIndex; }

  // The page background the control composes itself over; belongs to the page.
  vcl::TBitmap* InputBkgnd() const { return FInputBkgnd; }

  virtual bool IsPointInside(int x, int y);

  void SetEnabled(bool enabled) override;

  void MouseMove(vcl::TShiftState shift, int x, int y) override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, vcl::TShiftState shift) override;
  void KeyUp(WORD& key, vcl::TShiftState shift) override;
  void DoEnter() override;
  void DoExit() override;

  void Dispatch(vcl::TMessage& message) override;

  // Adds what the pointer and the keys do to it: hot under the pointer, pressed while held.
  void GetAccessibleInfo(vcl::TAccessibleInfo& info) const override;

  const wchar_t* ClassName() const override { return L"GsCustomControl"; }

 protected:
  // Asks for the leave notification, and the hover one when Repeated.
  void ArmMouseTracking();

  bool FRepeated = false;
  bool FMouseInside = false;
  bool FKeyPressed = false;
  bool FMousePressed = false;
  vcl::TBitmap* FInputBkgnd = nullptr;
  int FPaintedIndex = -1;

 private:
  void MouseLeft(vcl::TMessage& message);
  void MouseHovered(vcl::TMessage& message);
  void CaptureLost(vcl::TMessage& message);
};

// Space and Enter press a skinned control.
bool IsPressKey(WORD key);

}  // namespace k3307
