#pragma once
#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>
#include <thread>
#include <vector>

namespace k3307::test {

// One element as a screen reader sees it: the object and child id that address it (a
// simple element is a child id of its parent's object), with its role, name and state.
struct AccessibleNode {
  Microsoft::WRL::ComPtr<IAccessible> Object;
  LONG Child = CHILDID_SELF;
  int Depth = 0;
  long Role = 0;
  std::wstring Name;
  long State = 0;
};

// Reads the windows of another process the way a screen reader does: through the
// platform's accessibility interface (MSAA), from outside. Its thread is a COM apartment
// for as long as it lives.
class ScreenReader {
 public:
  ScreenReader();
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // The client object of a window, then its descendants depth first as the platform's
  // AccessibleChildren lists them; empty when the window answers nothing.
  std::vector<AccessibleNode> Read(HWND window);

  // The default action of an element (a push button's click); S_OK when accepted.
  static HRESULT DoDefaultAction(const AccessibleNode& node);
  static std::wstring DefaultAction(const AccessibleNode& node);
  // The value, and what the object answered for it.
  static HRESULT Value(const AccessibleNode& node, std::wstring& value);
  // The window that an element belongs to.
  static HWND Window(const AccessibleNode& node);
  // A node read afresh from the object that an event names.
  static bool FromEvent(HWND window, LONG objectId, LONG childId, AccessibleNode& node);

  // One line a node: indent, role and name as the platform words them, then the states.
  static std::string Describe(const AccessibleNode& node);
  static std::string Dump(const std::vector<AccessibleNode>& nodes);

 private:
  HRESULT FCom;
};

// Events of one kind (EVENT_OBJECT_FOCUS, ...) raised in one process, hooked out of
// context as a screen reader hooks them. The hook lives on a thread of its own that does
// nothing but handle messages: the platform hands an event over to the hooking thread
// and may wait for it, so the test's own waits must not hold it up.
class WinEvents {
 public:
  WinEvents(DWORD processId, DWORD event);
  ~WinEvents();
  WinEvents(const WinEvents&) = delete;
  WinEvents& operator=(const WinEvents&) = delete;

  bool Hooked() const { return FHooked; }
  struct Event {
    HWND Window;
    LONG Object;
    LONG Child;
  };
  // The events that arrived since the last call.
  std::vector<Event> Take();

 private:
  static void CALLBACK Callback(HWINEVENTHOOK hook, DWORD event, HWND window, LONG object, LONG child, DWORD thread,
                                DWORD time);
  std::thread FThread;
  DWORD FThreadId = 0;
  bool FHooked = false;
};

}  // namespace k3307::test
