/*
 * Reads a window's controls through the platform's accessibility interface and collects the
 * accessibility events of a process. Read starts at the window's client object; Fill and
 * ReadChildren then walk the tree depth first into a flat list, where Depth alone keeps the
 * nesting. A node is an object together with a child identifier, because a simple element has no
 * object of its own, so the queries about an element pass both. WinEvents hooks on its own thread,
 * whose callback adds to a list for the whole process that Take empties.
 */
#include "tests/app/ScreenReader.h"

#include <future>
#include <mutex>

#include "common/TextConversion.h"

namespace k3307::test {
namespace {

using Microsoft::WRL::ComPtr;

// A string the platform allocated, freed on every way out.
class Bstr {
 public:
  Bstr() = default;
  ~Bstr() { SysFreeString(FText); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  // For one call per Bstr: a second would overwrite the first string without freeing it.
  BSTR* Out() { return &FText; }
  // The length comes from the string's own prefix, so a null character inside does not cut it
  // short.
  std::wstring Text() const { return FText ? std::wstring(FText, SysStringLen(FText)) : std::wstring(); }

 private:
  BSTR FText = nullptr;
};

// CHILDID_SELF asks about the object itself, any other number about one of its simple elements.
VARIANT ChildId(LONG child) {
  VARIANT id;
  VariantInit(&id);
  id.vt = VT_I4;
  id.lVal = child;
  return id;
}

// A failed call gives 0, and so does an answer of another type, such as a role given as a string.
long IntegerOf(HRESULT result, const VARIANT& value) {
  return SUCCEEDED(result) && value.vt == VT_I4 ? value.lVal : 0;
}

// Role, name and state, asked of the object as a reader asks them.
void Fill(AccessibleNode& node) {
  VARIANT id = ChildId(node.Child);
  VARIANT value;
  VariantInit(&value);
  // `value` goes by reference, so IntegerOf reads what the call stored, in whatever order the
  // arguments are evaluated.
  node.Role = IntegerOf(node.Object->get_accRole(id, &value), value);
  VariantClear(&value);
  node.State = IntegerOf(node.Object->get_accState(id, &value), value);
  VariantClear(&value);
  Bstr name;
  if (SUCCEEDED(node.Object->get_accName(id, name.Out()))) node.Name = name.Text();
}

void ReadChildren(const AccessibleNode& parent, std::vector<AccessibleNode>& nodes) {
  // Only a whole object has children; a simple element is a leaf of its parent.
  if (parent.Child != CHILDID_SELF) return;
  LONG count = 0;
  if (FAILED(parent.Object->get_accChildCount(&count)) || count <= 0) return;
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  LONG obtained = 0;
  if (FAILED(AccessibleChildren(parent.Object.Get(), 0, count, children.data(), &obtained))) return;
  // Fewer children than announced may be obtained; the entries past `obtained` hold nothing to
  // read.
  for (LONG index = 0; index < obtained; ++index) {
    VARIANT& child = children[static_cast<std::size_t>(index)];
    AccessibleNode node;
    node.Depth = parent.Depth + 1;
    if (child.vt == VT_DISPATCH && child.pdispVal) {
      // The node gets a reference of its own here, so clearing the variant below does not release
      // its object. If the interface is refused, Object stays null and the child is skipped.
      child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(node.Object.GetAddressOf()));
    } else if (child.vt == VT_I4) {
      // A simple element shares its parent's object and differs by its identifier, which also ends
      // the recursion at it.
      node.Object = parent.Object;
      node.Child = child.lVal;
    }
    VariantClear(&child);
    if (!node.Object) continue;
    Fill(node);
    // The parent goes in before its children, so the indented dump reads from the top down.
    nodes.push_back(node);
    ReadChildren(node, nodes);
  }
}

std::wstring RoleText(long role) {
  wchar_t text[128] = {};
  GetRoleTextW(static_cast<DWORD>(role), text, 128);
  return text;
}

std::wstring StateText(long state) {
  std::wstring words;
  // Each bit is asked for alone, since the platform names one state at a time: 0x100004 gives the
  // word for 0x4, a comma, then the word for 0x100000.
  for (long bit = 1; bit != 0 && bit <= STATE_SYSTEM_VALID; bit <<= 1) {
    if (!(state & bit)) continue;
    wchar_t text[128] = {};
    GetStateTextW(static_cast<DWORD>(bit), text, 128);
    words += (words.empty() ? L"" : L", ") + std::wstring(text);
  }
  return words;
}

// The hook's callback has no context of its own: one list of events for the process, so
// one hook at a time.
std::mutex eventsLock;
std::vector<WinEvents::Event> events;

}  // namespace

ScreenReader::ScreenReader() : FCom(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}

ScreenReader::~ScreenReader() {
  // Only a successful start is balanced, which includes the case that COM was already running in
  // the same mode on this thread; a refused one must not be.
  if (SUCCEEDED(FCom)) CoUninitialize();
}

std::vector<AccessibleNode> ScreenReader::Read(HWND window) {
  std::vector<AccessibleNode> nodes;
  AccessibleNode root;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(root.Object.GetAddressOf()))) ||
      !root.Object)
    return nodes;
  Fill(root);
  nodes.push_back(root);
  ReadChildren(root, nodes);
  return nodes;
}

HRESULT ScreenReader::DoDefaultAction(const AccessibleNode& node) {
  return node.Object->accDoDefaultAction(ChildId(node.Child));
}

std::wstring ScreenReader::DefaultAction(const AccessibleNode& node) {
  Bstr action;
  // The result is not looked at: an element that gives no action leaves the string null, which
  // reads as empty text.
  node.Object->get_accDefaultAction(ChildId(node.Child), action.Out());
  return action.Text();
}

HRESULT ScreenReader::Value(const AccessibleNode& node, std::wstring& value) {
  Bstr text;
  HRESULT result = node.Object->get_accValue(ChildId(node.Child), text.Out());
  value = text.Text();
  return result;
}

HWND ScreenReader::Window(const AccessibleNode& node) {
  HWND window = nullptr;
  // For a simple element this is the window of the object that holds it.
  WindowFromAccessibleObject(node.Object.Get(), &window);
  return window;
}

bool ScreenReader::FromEvent(HWND window, LONG objectId, LONG childId, AccessibleNode& node) {
  VARIANT child;
  VariantInit(&child);
  // An event names its source by numbers only, and the platform turns them into an object and a
  // child. Any object the node held before is released first.
  if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(objectId), static_cast<DWORD>(childId),
                                       node.Object.ReleaseAndGetAddressOf(), &child)) ||
      !node.Object)
    return false;
  node.Child = child.vt == VT_I4 ? child.lVal : CHILDID_SELF;
  VariantClear(&child);
  Fill(node);
  return true;
}

std::string ScreenReader::Describe(const AccessibleNode& node) {
  std::wstring line(static_cast<std::size_t>(node.Depth) * 2, L' ');
  line += RoleText(node.Role) + L" \"" + node.Name + L"\"";
  std::wstring states = StateText(node.State);
  if (!states.empty()) line += L" (" + states + L")";
  return ToUtf8(line);
}

std::string ScreenReader::Dump(const std::vector<AccessibleNode>& nodes) {
  std::string text;
  for (const AccessibleNode& node : nodes) text += Describe(node) + "\n";
  return text;
}

WinEvents::WinEvents(DWORD processId, DWORD event) {
  {
    std::lock_guard<std::mutex> lock(eventsLock);
    // Events left over from an earlier hook must not count for this one, so they go before the new
    // hook is set.
    events.clear();
  }
  std::promise<bool> hooked;
  std::future<bool> answer = hooked.get_future();
  FThread = std::thread([this, &hooked, processId, event] {
    FThreadId = GetCurrentThreadId();
    // An out-of-context hook calls back on the thread that set it, while that thread fetches
    // messages; hence the loop below, and the unhooking on the same thread.
    HWINEVENTHOOK hook =
        SetWinEventHook(event, event, nullptr, &WinEvents::Callback, processId, 0, WINEVENT_OUTOFCONTEXT);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the answer
    hooked.set_value(hook != nullptr);
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    if (hook) UnhookWinEvent(hook);
  });
  // Waits until the hook is set or refused, so events caused after construction are not missed. By
  // then FThreadId is written and the queue exists, which the destructor's quit message needs.
  FHooked = answer.get();
}

WinEvents::~WinEvents() {
  PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
  FThread.join();
}

std::vector<WinEvents::Event> WinEvents::Take() {
  std::lock_guard<std::mutex> lock(eventsLock);
  std::vector<Event> taken;
  // The swap under the lock hands out each event once, and those arriving later wait for the next
  // call.
  taken.swap(events);
  return taken;
}

void CALLBACK WinEvents::Callback(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  std::lock_guard<std::mutex> lock(eventsLock);
  events.push_back({window, object, child});
}

}  // namespace k3307::test
