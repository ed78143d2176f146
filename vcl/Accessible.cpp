#include "vcl/Accessible.h"

#include <objbase.h>
#include <oleacc.h>

#include <algorithm>

#include "common/LibraryBinding.h"
#include "vcl/AccessibleObject.h"
#include "vcl/WinControl.h"

namespace vcl {
namespace {

using LresultFromObjectProc = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using CreateStdAccessibleObjectProc = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);

// The platform's accessibility library, loaded when a screen reader first asks: a start
// without one pays nothing for it. Only the system's own copy will do.
HMODULE AccessibilityLibrary() {
  static HMODULE library = LoadLibraryExW(L"oleacc.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  return library;
}

// Screen readers call from their own process. A single-threaded apartment receives those
// calls through the thread's message loop, so they run on the thread that owns the
// controls, between its other messages. The thread stays in it for its life: the objects
// handed out must outlive the request.
bool InApartment() {
  thread_local const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return SUCCEEDED(joined);
}

int Middle(const RECT& bounds) { return bounds.top + (bounds.bottom - bounds.top) / 2; }

bool WithinHeight(int y, const RECT& bounds) { return y >= bounds.top && y < bounds.bottom; }

bool OnOneRow(const RECT& first, const RECT& other) {
  return WithinHeight(Middle(other), first) && WithinHeight(Middle(first), other);
}

}  // namespace

std::vector<std::size_t> ReadingOrder(const std::vector<RECT>& bounds) {
  std::vector<std::size_t> left(bounds.size());
  for (std::size_t index = 0; index < left.size(); ++index) left[index] = index;
  std::stable_sort(left.begin(), left.end(), [&](std::size_t a, std::size_t b) {
    return bounds[a].top != bounds[b].top ? bounds[a].top < bounds[b].top : bounds[a].left < bounds[b].left;
  });
  std::vector<std::size_t> order;
  order.reserve(bounds.size());
  while (!left.empty()) {
    // The top-most rectangle left opens a row; whatever shares it joins, wherever it
    // stands in the order by top. The opener joins its own row even when it is not "on
    // one row" with itself (no height): every round takes at least one rectangle.
    const std::size_t opener = left.front();
    const RECT& first = bounds[opener];
    auto rowEnd = std::stable_partition(left.begin(), left.end(), [&](std::size_t index) {
      return index == opener || OnOneRow(first, bounds[index]);
    });
    std::stable_sort(left.begin(), rowEnd, [&](std::size_t a, std::size_t b) { return bounds[a].left < bounds[b].left; });
    order.insert(order.end(), left.begin(), rowEnd);
    left.erase(left.begin(), rowEnd);
  }
  return order;
}

std::vector<TControl*> AccessibleChildren(const TWinControl& parent) {
  std::vector<TControl*> shown;
  std::vector<RECT> bounds;
  for (int index = 0; index < parent.ControlCount(); ++index) {
    TControl* control = parent.Controls(index);
    if (!control->Visible()) continue;
    TAccessibleInfo info;
    control->GetAccessibleInfo(info);
    if (info.Role == 0) continue;
    shown.push_back(control);
    bounds.push_back(control->BoundsRect());
  }
  std::vector<TControl*> ordered;
  ordered.reserve(shown.size());
  for (std::size_t index : ReadingOrder(bounds)) ordered.push_back(shown[index]);
  return ordered;
}

std::wstring TextWithoutAccelerator(const std::wstring& caption) {
  std::wstring text;
  text.reserve(caption.size());
  for (std::size_t index = 0; index < caption.size(); ++index) {
    if (caption[index] == L'&') {
      if (index + 1 >= caption.size()) break;
      ++index;
    }
    text += caption[index];
  }
  return text;
}

UINT AccessibleActionMessage() {
  static const UINT message = RegisterWindowMessageW(L"K3307.vcl.AccessibleAction");
  return message;
}

TAccessibleObject& TAccessibleLink::Object(TWinControl& control) {
  if (!FObject) FObject = new TAccessibleObject(&control);
  return *FObject;
}

// Clients in other processes lose their connection at once instead of holding the object
// until they let go of it.
void TAccessibleLink::Detach() {
  if (!FObject) return;
  FObject->Detach();
  CoDisconnectObject(static_cast<IAccessible*>(FObject), 0);
  FObject->Release();
  FObject = nullptr;
}

HRESULT PlatformWindowObject(HWND window, IDispatch** object) {
  auto create = k3307::Resolve<CreateStdAccessibleObjectProc>(AccessibilityLibrary(), "CreateStdAccessibleObject");
  if (!create) return E_FAIL;
  return create(window, OBJID_WINDOW, __uuidof(IDispatch), reinterpret_cast<void**>(object));
}

LRESULT AnswerAccessibleRequest(TAccessibleObject& object, WPARAM flags) {
  static const auto answer = k3307::Resolve<LresultFromObjectProc>(AccessibilityLibrary(), "LresultFromObject");
  if (!answer || !InApartment()) return 0;
  LRESULT result = answer(__uuidof(IAccessible), flags, static_cast<IAccessible*>(&object));
  return result > 0 ? result : 0;
}

}  // namespace vcl
