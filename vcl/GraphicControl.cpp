/*
 * Lends the parent's device context to the canvas while painting, and unbinds it even when Paint
 * throws.
 */
#include "vcl/GraphicControl.h"

#include "vcl/WinControl.h"

namespace vcl {

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

void TGraphicControl::PaintOn(HDC dc) {
  FCanvas.SetHandle(dc);
  try {
    Paint();
  } catch (...) {
    FCanvas.SetHandle(nullptr);
    throw;
  }
  FCanvas.SetHandle(nullptr);
}

void TGraphicControl::VisibleChanged() {
  TControl::VisibleChanged();
  // The event names the parent's window, since this control has none.
  if (FParent && FParent->HandleAllocated())
    NotifyWinEvent(EVENT_OBJECT_REORDER, FParent->Handle(), OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace vcl
