#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "vcl/Icon.h"

namespace k3307 {

// The wizard's icon in the notification area: the tablet on or off. Added once, changed
// afterwards, added again when the taskbar is re-created, removed when its owner goes.
// A shell that is not ready yet (a start from the Run value at logon) refuses the icon:
// it is tried again on the owner's timer for a bounded time.
class TrayIcon {
 public:
  // The callback message of clicks on the icon.
  static constexpr UINT NotifyMessage = WM_USER + 100;
  static constexpr UINT RetryInterval = 1000;
  static constexpr unsigned MaxAttempts = 180;

  // `retryTimer`: a timer identifier of `window` that is the icon's own; the window hands
  // its expiry to RetryExpired.
  TrayIcon(HWND window, std::wstring resourceFolder, UINT_PTR retryTimer);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Loads the "on" picture and adds the icon.
  void Add();
  // Shows the "on" or "off" picture; a missing icon file raises EFOpenError.
  void SetOn(bool on);
  // The taskbar came back after the shell restarted: the icon is added again.
  void Readd();
  void RetryExpired();
  void Remove();

  // The registered message of a re-created taskbar.
  UINT TaskbarCreatedMessage() const { return FTaskbarCreated; }

 private:
  void Load(bool on);
  bool Place();
  void TryToPlace();

  std::wstring FResourceFolder;
  vcl::TIcon FIcon;
  NOTIFYICONDATAW FData = {};
  UINT FTaskbarCreated = 0;
  UINT_PTR FRetryTimer = 0;
  unsigned FAttempts = 0;
  bool FAdded = false;
  bool FRequested = false;
};

}  // namespace k3307
