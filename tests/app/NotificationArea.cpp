/*
 * Asks the shell about other programs' icons through Shell_NotifyIconW, reads the icons' pixels
 * off the screen and records the requests that programs send to the tray. The pixel functions
 * depend on Wine's own tray window and give an empty result without it. ShellRequests runs a
 * window of the tray's class on a thread of its own, where WindowProcedure hands each WM_COPYDATA
 * to Pass, which notes it and then refuses it or forwards it. That thread and the callers of
 * Received share the list under FLock.
 */
#include "tests/app/NotificationArea.h"

#include <shellapi.h>

#include "tests/support/Windows.h"

namespace k3307::test::notification_area {
namespace {

// uFlags stays 0, so a NIM_MODIFY with this record names the icon without changing its picture,
// tip or message.
NOTIFYICONDATAW Record(HWND owner, UINT id) {
  NOTIFYICONDATAW data = {};
  data.cbSize = sizeof data;
  data.hWnd = owner;
  data.uID = id;
  return data;
}

constexpr wchar_t TrayClass[] = L"Shell_TrayWnd";

// Wine shows icons in a window of its own when the display has no tray of its own.
HWND IconArea() { return FindWindowW(nullptr, L"Wine System Tray"); }

}  // namespace

bool HasIcon(HWND owner, UINT id) {
  NOTIFYICONDATAW data = Record(owner, id);
  return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

void ForgetIcon(HWND owner, UINT id) {
  NOTIFYICONDATAW data = Record(owner, id);
  Shell_NotifyIconW(NIM_DELETE, &data);
}

void AnnounceNewTaskbar() {
  DWORD_PTR ignored = 0;
  // The registered message has the same number in every process. The send waits for the windows to
  // handle it, so their answers to a new taskbar are under way or done on return; a hung window is
  // given up.
  SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, 10000,
                      &ignored);
}

void BringIntoView() {
  HWND area = IconArea();
  if (!area) return;
  RECT bounds = {};
  GetWindowRect(area, &bounds);
  // A 64 x 32 window on a 1920 x 1080 screen goes to (1856, 1048). SWP_NOSIZE makes the two zeros
  // count for nothing, and SWP_NOACTIVATE leaves the focus where it is.
  SetWindowPos(area, HWND_TOPMOST, GetSystemMetrics(SM_CXSCREEN) - (bounds.right - bounds.left),
               GetSystemMetrics(SM_CYSCREEN) - (bounds.bottom - bounds.top), 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

std::vector<std::uint32_t> SettledIconPixels(DWORD milliseconds) {
  std::vector<std::uint32_t> previous = IconPixels();
  for (DWORD waited = 0; waited < milliseconds; waited += 100) {
    Sleep(100);
    std::vector<std::uint32_t> now = IconPixels();
    // Two empty readings agree as well, but they mean that no icon is shown yet, so the wait goes
    // on.
    if (!now.empty() && now == previous) return now;
    previous = std::move(now);
  }
  return {};
}

std::vector<std::uint32_t> IconPixels() {
  HWND area = IconArea();
  if (!area || !IsWindowVisible(area)) return {};
  RECT client = {};
  GetClientRect(area, &client);
  // The rectangle is mapped as its two corner points, because the pixels are read from the screen
  // and not from the window: whatever covers the area is read too.
  MapWindowPoints(area, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  HDC screen = GetDC(nullptr);
  std::vector<std::uint32_t> pixels = ReadPixels(screen, client);
  ReleaseDC(nullptr, screen);
  return pixels;
}

ShellRequests::ShellRequests(unsigned refusedAdds)
    : FReady(CreateEventW(nullptr, TRUE, FALSE, nullptr)), FRefusedAdds(refusedAdds) {
  // Started in the body, when FLock and FReceived exist: they are declared after FThread and the
  // new thread uses them.
  FThread = std::thread([this] { Run(); });
  WaitForSingleObject(FReady, 10000);
}

ShellRequests::~ShellRequests() {
  // The quit message ends the loop in Run, which destroys the window on the thread that made it.
  // The join must come before the members go, since the window keeps a pointer to this object.
  PostThreadMessageW(FThreadId, WM_QUIT, 0, 0);
  FThread.join();
  CloseHandle(FReady);
}

std::vector<ShellRequests::Request> ShellRequests::Received() const {
  std::lock_guard<std::mutex> hold(FLock);
  return FReceived;
}

// The window stands first among the tray windows, being the newest: the shell's library
// of each program looks the tray up again for every request.
void ShellRequests::Run() {
  FThreadId = GetCurrentThreadId();
  WNDCLASSW type = {};
  type.lpfnWndProc = WindowProcedure;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = TrayClass;
  RegisterClassW(&type);
  HWND window = CreateWindowExW(0, TrayClass, nullptr, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, type.hInstance, nullptr);
  // Messages sent during the creation find no pointer yet and get the default handling. It is set
  // before FReady, so a request made after the constructor's wait is noted.
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetEvent(FReady);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  DestroyWindow(window);
  UnregisterClassW(TrayClass, type.hInstance);
}

LRESULT CALLBACK ShellRequests::WindowProcedure(HWND window, UINT message, WPARAM first, LPARAM second) {
  auto* self = reinterpret_cast<ShellRequests*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message != WM_COPYDATA || !self) return DefWindowProcW(window, message, first, second);
  return self->Pass(window, first, *reinterpret_cast<const COPYDATASTRUCT*>(second));
}

// Wine's shell library sends the request as the copy's identifier, and the record begins
// with the owner window (32 bits) and the icon's identifier.
LRESULT ShellRequests::Pass(HWND window, WPARAM sender, const COPYDATASTRUCT& copy) {
  struct Head {
    LONG owner;
    UINT id;
  };
  if (copy.cbData >= sizeof(Head)) {
    const auto* head = static_cast<const Head*>(copy.lpData);
    // Held only to the end of this block: the forwarding below may take 10 seconds and must not
    // block Received.
    std::lock_guard<std::mutex> hold(FLock);
    FReceived.push_back({static_cast<DWORD>(copy.dwData), reinterpret_cast<HWND>(static_cast<LONG_PTR>(head->owner)), head->id});
    // With FRefusedAdds at 2, the first two adds are noted and answered FALSE without reaching the
    // shell, and the third is passed on.
    if (copy.dwData == NIM_ADD && FRefusedAdds > 0) {
      --FRefusedAdds;
      return FALSE;
    }
  }
  // The search starts behind this window, so it finds the next tray window and not this one again.
  HWND shell = FindWindowExW(nullptr, window, TrayClass, nullptr);
  DWORD_PTR result = FALSE;
  if (shell)
    SendMessageTimeoutW(shell, WM_COPYDATA, sender, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, 10000, &result);
  return static_cast<LRESULT>(result);
}

bool SamePicture(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& reference) {
  if (shown.size() != reference.size()) return false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The top byte is the coverage: a reference pixel 0xFF102030 must match exactly, while
    // 0x80102030 is skipped.
    const bool covered = (reference[i] >> 24) == 0xFF;
    if (covered && shown[i] != reference[i]) return false;
  }
  return true;
}

}  // namespace k3307::test::notification_area
