/*
 * Stores the margins and reports writes through Changed, which does nothing when no handler is
 * set.
 */
#include "controls/GsTextMargins.h"

namespace k3307 {

void GsTextMargins::SetLeft(int value) {
  FLeft = value;
  Changed();
}

void GsTextMargins::SetRight(int value) {
  FRight = value;
  Changed();
}

void GsTextMargins::SetTop(int value) {
  FTop = value;
  Changed();
}

void GsTextMargins::SetBottom(int value) {
  FBottom = value;
  Changed();
}

void GsTextMargins::AssignTo(vcl::TPersistent& destination) const {
  auto* margins = dynamic_cast<GsTextMargins*>(&destination);
  if (!margins) return TPersistent::AssignTo(destination);
  // Writes the fields directly instead of calling the setters, so copying four values gives one
  // notice, not four. The destination keeps its own handler.
  margins->FLeft = FLeft;
  margins->FRight = FRight;
  margins->FTop = FTop;
  margins->FBottom = FBottom;
  margins->Changed();
}

void GsTextMargins::Changed() {
  if (FOnChange) FOnChange(this);
}

}  // namespace k3307
