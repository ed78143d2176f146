/*
 * Answers a screen reader's questions about one windowed control and its children, through
 * IAccessible and IOleWindow. Requests for a name, value, role, state or place go through Find,
 * which lists the children afresh and has the chosen control describe itself, so no answer is
 * cached. A child id is a 1-based position in that list and holds only while the shown children
 * and their order stay the same. Children with a window are handed out as objects of their own,
 * the others as ids that this object answers for. Once FControl is null, requests that need the
 * control answer CO_E_OBJNOTCONNECTED.
 */
#include "vcl/AccessibleObject.h"

#include <algorithm>
#include <new>
#include <string>

#include "vcl/WinControl.h"

namespace vcl {
namespace {

// Nothing may unwind into the platform's marshalling code.
template <typename Body>
HRESULT Guarded(Body body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// An empty text leaves `result` untouched and answers S_FALSE, which is a success code that FAILED
// does not catch. Otherwise the client owns the new string and frees it.
HRESULT ReturnText(const std::wstring& text, BSTR* result) {
  if (text.empty()) return S_FALSE;
  *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *result ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnInteger(long value, VARIANT* result) {
  result->vt = VT_I4;
  result->lVal = value;
  return S_OK;
}

// Null for a control without a window of its own; callers use this to choose between handing out
// an object and handing out a child id.
TWinControl* Windowed(TControl* control) { return dynamic_cast<TWinControl*>(control); }

// The control's bounds on the screen; false when it has nowhere to be.
bool ScreenBounds(TControl* control, RECT& bounds) {
  if (TWinControl* windowed = Windowed(control)) {
    return windowed->HandleAllocated() && GetWindowRect(windowed->Handle(), &bounds);
  }
  TWinControl* parent = control->Parent();
  if (!parent || !parent->HandleAllocated()) return false;
  bounds = control->BoundsRect();
  // The rectangle is mapped as its two corner points, from the parent's client area to the screen,
  // which the null target window stands for.
  MapWindowPoints(parent->Handle(), nullptr, reinterpret_cast<POINT*>(&bounds), 2);
  return true;
}

// The position in the parent's own control list, not in reading order; accHitTest takes the higher
// of two as the one painted later.
int CreationIndex(const TWinControl& parent, const TControl* control) {
  for (int index = 0; index < parent.ControlCount(); ++index)
    if (parent.Controls(index) == control) return index;
  return -1;
}

}  // namespace

// The two interfaces are separate bases, so the cast decides which function table the client gets.
// IUnknown is always answered through IAccessible, because COM compares that pointer to tell
// whether two references mean the same object.
HRESULT TAccessibleObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  if (iid == __uuidof(IOleWindow)) {
    *object = static_cast<IOleWindow*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG TAccessibleObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&FReferences)); }

ULONG TAccessibleObject::Release() {
  // The count is kept in a local, since no member may be read after the delete.
  LONG left = InterlockedDecrement(&FReferences);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

// No type information, together with the refusals of the three methods below, means that clients
// must call through the interface itself and not by name through IDispatch.
HRESULT TAccessibleObject::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT TAccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT TAccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT TAccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

HRESULT TAccessibleObject::GetWindow(HWND* window) {
  if (!window) return E_POINTER;
  *window = nullptr;
  if (!FControl) return CO_E_OBJNOTCONNECTED;
  if (!FControl->HandleAllocated()) return E_FAIL;
  *window = FControl->Handle();
  return S_OK;
}

HRESULT TAccessibleObject::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }

// Id 0 is the control itself and ids from 1 index `children` shifted by one: with three children,
// id 3 gives children[2] and id 4 gives null. The result is null too for a VARIANT that holds no
// VT_I4.
TControl* TAccessibleObject::ControlOf(const VARIANT& child, const std::vector<TControl*>& children) const {
  if (child.vt != VT_I4) return nullptr;
  if (child.lVal == CHILDID_SELF) return FControl;
  if (child.lVal < 1 || static_cast<std::size_t>(child.lVal) > children.size()) return nullptr;
  return children[static_cast<std::size_t>(child.lVal) - 1];
}

// On success `control` is not null and `info` is filled by it. On failure `control` may be null,
// so callers return the code before they touch either.
HRESULT TAccessibleObject::Find(const VARIANT& child, TControl*& control, TAccessibleInfo& info) const {
  if (!FControl) return CO_E_OBJNOTCONNECTED;
  control = ControlOf(child, AccessibleChildren(*FControl));
  if (!control) return E_INVALIDARG;
  control->GetAccessibleInfo(info);
  return S_OK;
}

// A windowed child goes out as an object with a reference the client must release; another goes
// out as its id, which the client sends back to this parent. `id` must therefore be the child's
// 1-based position in AccessibleChildren.
void TAccessibleObject::ChildVariant(TControl* control, LONG id, VARIANT& result) const {
  if (TWinControl* windowed = Windowed(control)) {
    result.vt = VT_DISPATCH;
    windowed->AccessibleObject().QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(&result.pdispVal));
    return;
  }
  result.vt = VT_I4;
  result.lVal = id;
}

HRESULT TAccessibleObject::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  return Guarded([&]() -> HRESULT {
    if (!FControl) return CO_E_OBJNOTCONNECTED;
    // Between controls the parent is the owning control's own object, the counterpart of what
    // get_accChild hands out on the way down; the platform's window object is used only at the
    // top.
    if (TWinControl* owner = FControl->Parent())
      return owner->AccessibleObject().QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(parent));
    // A top-level control's client area lies in the platform's object of its window.
    if (!FControl->HandleAllocated()) return S_FALSE;
    return PlatformWindowObject(FControl->Handle(), parent);
  });
}

HRESULT TAccessibleObject::get_accChildCount(LONG* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return Guarded([&]() -> HRESULT {
    // The count takes in children with and without a window, since both kinds share one run of
    // ids.
    if (!FControl) return CO_E_OBJNOTCONNECTED;
    *count = static_cast<LONG>(AccessibleChildren(*FControl).size());
    return S_OK;
  });
}

HRESULT TAccessibleObject::get_accChild(VARIANT child, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return Guarded([&]() -> HRESULT {
    if (!FControl) return CO_E_OBJNOTCONNECTED;
    // The control is not its own child, so CHILDID_SELF is refused here although ControlOf would
    // accept it.
    if (child.vt != VT_I4 || child.lVal == CHILDID_SELF) return E_INVALIDARG;
    TControl* control = ControlOf(child, AccessibleChildren(*FControl));
    if (!control) return E_INVALIDARG;
    TWinControl* windowed = Windowed(control);
    // A simple element has no object of its own: its parent answers for it.
    if (!windowed) return S_FALSE;
    return windowed->AccessibleObject().QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(object));
  });
}

HRESULT TAccessibleObject::get_accName(VARIANT child, BSTR* name) {
  if (!name) return E_POINTER;
  *name = nullptr;
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    return FAILED(found) ? found : ReturnText(info.Name, name);
  });
}

HRESULT TAccessibleObject::get_accValue(VARIANT child, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    if (FAILED(found)) return found;
    // This comes before the look at info.Value, so a protected box is refused whether or not its
    // control filled in a text.
    if (info.State & STATE_SYSTEM_PROTECTED) return E_ACCESSDENIED;
    if (!info.Value) return DISP_E_MEMBERNOTFOUND;
    HRESULT result = ReturnText(*info.Value, value);
    // An empty box has the empty text as its value, not none.
    if (result == S_FALSE) {
      *value = SysAllocString(L"");
      result = *value ? S_OK : E_OUTOFMEMORY;
    }
    return result;
  });
}

HRESULT TAccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
  if (!description) return E_POINTER;
  *description = nullptr;
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    if (FAILED(found)) return found;
    // The hint serves as the description, but only while the control has its hint switched on.
    return control->ShowHint() ? ReturnText(control->Hint(), description) : S_FALSE;
  });
}

HRESULT TAccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  // VariantInit and not VariantClear: the client's VARIANT may be uninitialised, and clearing it
  // could release whatever its bytes happen to name.
  VariantInit(role);
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    return FAILED(found) ? found : ReturnInteger(info.Role, role);
  });
}

HRESULT TAccessibleObject::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  VariantInit(state);
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    return FAILED(found) ? found : ReturnInteger(info.State, state);
  });
}

HRESULT TAccessibleObject::get_accHelp(VARIANT, BSTR* help) {
  if (!help) return E_POINTER;
  *help = nullptr;
  // The child id is not looked at, and Guarded is not needed because nothing here can throw.
  return FControl ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TAccessibleObject::get_accHelpTopic(BSTR* helpFile, VARIANT, LONG* topic) {
  if (!helpFile || !topic) return E_POINTER;
  *helpFile = nullptr;
  *topic = -1;
  return FControl ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TAccessibleObject::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (!shortcut) return E_POINTER;
  *shortcut = nullptr;
  return FControl ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

// The focus is this control itself, or one of its listed children (or lies inside one).
HRESULT TAccessibleObject::get_accFocus(VARIANT* child) {
  if (!child) return E_POINTER;
  VariantInit(child);
  return Guarded([&]() -> HRESULT {
    if (!FControl) return CO_E_OBJNOTCONNECTED;
    // GetFocus knows only the calling thread's focus. Requests arrive on the thread that owns the
    // controls, so null means that the focus is with none of its windows.
    HWND focus = GetFocus();
    if (!focus || !FControl->HandleAllocated()) return S_FALSE;
    if (focus == FControl->Handle()) return ReturnInteger(CHILDID_SELF, child);
    // Climbs from the focused control to the ancestor that is a direct child of this one. Running
    // off the top leaves null: the focus is somewhere else.
    TControl* focused = TWinControl::FindControl(focus);
    while (focused && focused->Parent() != FControl) focused = focused->Parent();
    if (!focused) return S_FALSE;
    std::vector<TControl*> children = AccessibleChildren(*FControl);
    auto listed = std::find(children.begin(), children.end(), focused);
    // A child that AccessibleChildren leaves out, such as one without a role, has no id to answer
    // with.
    if (listed == children.end()) return S_FALSE;
    ChildVariant(focused, static_cast<LONG>(listed - children.begin()) + 1, *child);
    return S_OK;
  });
}

HRESULT TAccessibleObject::get_accSelection(VARIANT* children) {
  if (!children) return E_POINTER;
  VariantInit(children);
  return FControl ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT TAccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!action) return E_POINTER;
  *action = nullptr;
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    return FAILED(found) ? found : ReturnText(info.DefaultAction, action);
  });
}

// Only the focus can be given: nothing here keeps a selection.
HRESULT TAccessibleObject::accSelect(LONG flags, VARIANT child) {
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    if (FAILED(found)) return found;
    TWinControl* windowed = Windowed(control);
    // The flag must be SELFLAG_TAKEFOCUS alone; combined with a selection flag the request is
    // refused whole, not carried out in part.
    if (flags != SELFLAG_TAKEFOCUS || !windowed || !windowed->CanFocus()) return DISP_E_MEMBERNOTFOUND;
    windowed->SetFocus();
    return S_OK;
  });
}

HRESULT TAccessibleObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  *left = *top = *width = *height = 0;
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    if (FAILED(found)) return found;
    RECT bounds;
    // A control with no place on the screen keeps the four zeros set above, with S_FALSE.
    if (!ScreenBounds(control, bounds)) return S_FALSE;
    *left = bounds.left;
    *top = bounds.top;
    *width = bounds.right - bounds.left;
    *height = bounds.bottom - bounds.top;
    return S_OK;
  });
}

// Among the children in reading order; the siblings of the control itself are its
// parent's to tell, and there is no spatial navigation.
HRESULT TAccessibleObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  VariantInit(end);
  return Guarded([&]() -> HRESULT {
    if (!FControl) return CO_E_OBJNOTCONNECTED;
    if (start.vt != VT_I4) return E_INVALIDARG;
    std::vector<TControl*> children = AccessibleChildren(*FControl);
    auto count = static_cast<LONG>(children.size());
    LONG from = start.lVal;
    // The id is checked against the list as it is now, so one left over from a longer list is
    // refused once it exceeds the count.
    if (from != CHILDID_SELF && (from < 1 || from > count)) return E_INVALIDARG;
    LONG to = 0;
    // A target outside 1 to count means there is no such neighbour, and the check after the switch
    // turns it into S_FALSE. With three children, next from 3 gives 4 and previous from 1 gives 0,
    // both outside; last from the control itself gives 3. With no children, first gives 1 and last
    // gives 0, so both fail as well.
    switch (direction) {
      case NAVDIR_FIRSTCHILD: to = from == CHILDID_SELF ? 1 : 0; break;
      case NAVDIR_LASTCHILD: to = from == CHILDID_SELF ? count : 0; break;
      case NAVDIR_NEXT: to = from == CHILDID_SELF ? 0 : from + 1; break;
      case NAVDIR_PREVIOUS: to = from == CHILDID_SELF ? 0 : from - 1; break;
      default: return DISP_E_MEMBERNOTFOUND;
    }
    if (to < 1 || to > count) return S_FALSE;
    ChildVariant(children[static_cast<std::size_t>(to) - 1], to, *end);
    return S_OK;
  });
}

// Windows lie above every label and picture; of those, the one painted last is on top.
HRESULT TAccessibleObject::accHitTest(LONG x, LONG y, VARIANT* child) {
  if (!child) return E_POINTER;
  VariantInit(child);
  return Guarded([&]() -> HRESULT {
    if (!FControl) return CO_E_OBJNOTCONNECTED;
    RECT window;
    POINT point = {x, y};
    // ScreenBounds also fails while the control has no window, so the Handle call below is reached
    // only when there is one.
    if (!ScreenBounds(FControl, window) || !PtInRect(&window, point)) return S_FALSE;
    // The children's bounds are relative to this control's client area, so the point has to be
    // brought there before the comparison.
    ScreenToClient(FControl->Handle(), &point);
    std::vector<TControl*> children = AccessibleChildren(*FControl);
    // The value children.size() stands for no hit so far.
    std::size_t hit = children.size();
    for (std::size_t index = 0; index < children.size(); ++index) {
      RECT bounds = children[index]->BoundsRect();
      if (!PtInRect(&bounds, point)) continue;
      if (hit == children.size()) {
        hit = index;
        continue;
      }
      // The list is in reading order, which says nothing about stacking, so overlapping hits are
      // compared in pairs. A button with creation index 2 stays the hit over a label with index 5;
      // of two labels, the one with index 5 wins.
      bool windowed = Windowed(children[index]), hitWindowed = Windowed(children[hit]);
      bool above = windowed == hitWindowed
                       ? CreationIndex(*FControl, children[index]) > CreationIndex(*FControl, children[hit])
                       : windowed;
      if (above) hit = index;
    }
    // The point lies within the control but on none of its listed children.
    if (hit == children.size()) return ReturnInteger(CHILDID_SELF, child);
    // The search ends at direct children; a windowed hit goes out as its own object, which the
    // client can ask in turn.
    ChildVariant(children[hit], static_cast<LONG>(hit) + 1, *child);
    return S_OK;
  });
}

// The click itself waits for the message loop: the screen reader gets its answer at once,
// and the control acts as it would on a mouse click, outside the reader's call.
HRESULT TAccessibleObject::accDoDefaultAction(VARIANT child) {
  return Guarded([&]() -> HRESULT {
    TControl* control = nullptr;
    TAccessibleInfo info;
    HRESULT found = Find(child, control, info);
    if (FAILED(found)) return found;
    TWinControl* windowed = Windowed(control);
    // The request travels as a window message, so a control without a window has no action here
    // even if its info names one.
    if (info.DefaultAction.empty() || !windowed || !windowed->HandleAllocated()) return DISP_E_MEMBERNOTFOUND;
    // The action exists but cannot be done at present, hence E_FAIL and not DISP_E_MEMBERNOTFOUND.
    if (!windowed->CanFocus()) return E_FAIL;
    // S_OK says only that the message was queued; the control's state may still change before the
    // message is handled.
    return PostMessageW(windowed->Handle(), AccessibleActionMessage(), 0, 0) ? S_OK : E_FAIL;
  });
}

// Clients can read names and values but not set them through this object.
HRESULT TAccessibleObject::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT TAccessibleObject::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

}  // namespace vcl
