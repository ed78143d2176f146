#pragma once
#include <windows.h>

#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace k3307::test {

// The notification area as the shell holds it, asked from outside the program that owns
// an icon: the shell knows icons by their owner window and identifier only.
namespace notification_area {

// True when the shell holds this icon: a change that changes nothing succeeds only then.
bool HasIcon(HWND owner, UINT id);
// The shell forgets the icon, as it forgets every icon when it restarts.
void ForgetIcon(HWND owner, UINT id);
// Tells every top-level window that the taskbar was re-created, as a restarted shell does.
void AnnounceNewTaskbar();
// Puts Wine's tray window in the screen's bottom-right corner, above every other window:
// other tests' windows (and those of other prefixes on the same display) stand where Wine
// first placed it.
void BringIntoView();
// The pixels of the area's icons as they stand on screen; empty when no icon is shown.
std::vector<std::uint32_t> IconPixels();
// IconPixels once two readings a little apart agree (the tray has painted); empty when
// they never do within the time.
std::vector<std::uint32_t> SettledIconPixels(DWORD milliseconds = 10000);
// The same icons in both: every pixel that an icon covers fully in `reference` is the
// same in `shown`. The blended edges are left out: Wine draws a changed icon over the old
// one without clearing it first, so they depend on what was shown before.
bool SamePicture(const std::vector<std::uint32_t>& shown, const std::vector<std::uint32_t>& reference);

// Stands in front of the shell's tray window while it lives, notes every request that
// programs send it and passes each on. The end of a program looks the same to the shell
// whether the program removed its icon or Wine did when the program's windows went; only
// the request itself tells them apart.
class ShellRequests {
 public:
  struct Request {
    DWORD message;  // NIM_ADD, NIM_MODIFY, NIM_DELETE
    HWND owner;
    UINT id;
  };

  // `refusedAdds`: the first adds are refused, as by a shell that is not ready yet at logon.
  explicit ShellRequests(unsigned refusedAdds = 0);
  ~ShellRequests();
  ShellRequests(const ShellRequests&) = delete;
  ShellRequests& operator=(const ShellRequests&) = delete;

  std::vector<Request> Received() const;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM first, LPARAM second);
  LRESULT Pass(HWND window, WPARAM sender, const COPYDATASTRUCT& copy);
  void Run();

  std::thread FThread;
  DWORD FThreadId = 0;
  HANDLE FReady = nullptr;
  mutable std::mutex FLock;
  std::vector<Request> FReceived;
  unsigned FRefusedAdds = 0;
};

}  // namespace notification_area
}  // namespace k3307::test
