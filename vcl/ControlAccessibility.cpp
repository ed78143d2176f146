// The members of TControl and TWinControl that tell a screen reader about a control and
// take its requests (the object itself is TAccessibleObject).
#include <oleacc.h>

#include "vcl/AccessibleObject.h"
#include "vcl/Label.h"
#include "vcl/WinControl.h"

namespace vcl {
namespace {

// The label beside `control` on the same parent that stands for it, or nullptr.
const TLabel* LabelOf(const TWinControl& control) {
  const TWinControl* parent = control.Parent();
  if (!parent) return nullptr;
  for (int index = 0; index < parent->ControlCount(); ++index) {
    const auto* label = dynamic_cast<const TLabel*>(parent->Controls(index));
    if (label && label->FocusControl() == &control) return label;
  }
  return nullptr;
}

}  // namespace

void TControl::GetAccessibleInfo(TAccessibleInfo& info) const {
  info.Name = FAccessibleName.empty() ? Caption() : FAccessibleName;
  if (!FVisible) info.State |= STATE_SYSTEM_INVISIBLE;
  if (!FEnabled) info.State |= STATE_SYSTEM_UNAVAILABLE;
}

void TWinControl::GetAccessibleInfo(TAccessibleInfo& info) const {
  TControl::GetAccessibleInfo(info);
  info.Role = ROLE_SYSTEM_CLIENT;
  if (const TLabel* label = FAccessibleName.empty() ? LabelOf(*this) : nullptr) {
    TAccessibleInfo labelInfo;
    label->GetAccessibleInfo(labelInfo);
    info.Name = labelInfo.Name;
  }
  if (CanFocus()) info.State |= STATE_SYSTEM_FOCUSABLE;
  if (Focused()) info.State |= STATE_SYSTEM_FOCUSED;
}

// Only the client area is the control's to describe; the window's frame and the other
// parts stay the platform's.
void TWinControl::WMGetObject(TMessage& message) {
  if (static_cast<DWORD>(message.LParam) == static_cast<DWORD>(OBJID_CLIENT)) {
    message.Result = AnswerAccessibleRequest(FAccessible.Object(*this), message.WParam);
    if (message.Result) return;
  }
  DefaultHandler(message);
}

// Checked again here: the page may have changed between the request and this message.
void TWinControl::AccessibleActionRequested() {
  if (!CanFocus()) return;
  TAccessibleInfo info;
  GetAccessibleInfo(info);
  if (!info.DefaultAction.empty()) Click();
}

void TWinControl::ForgetAccessibility() {
  FAccessible.Detach();
  if (!FParent) return;
  for (TControl* sibling : FParent->FControls)
    if (auto* label = dynamic_cast<TLabel*>(sibling); label && label->FocusControl() == this)
      label->SetFocusControl(nullptr);
}

}  // namespace vcl
