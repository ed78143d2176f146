#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "vcl/Icon.h"

namespace k3307 {

// The wizard's icon in the notification area: the tablet on or off. Added once, changed
// afterwards, added again when the taskbar is re-created, removed when its owner goes.
class TrayIcon {
 public:
  // The callback message of clicks on the icon.
  static constexpr UINT NotifyMessage = WM_USER + 100;

  TrayIcon(HWND window, std::wstring resourceFolder);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Loads the "on" picture and adds the icon.
  void Add();
  // Shows the "on" or "off" picture; a missing icon file raises EFOpenError.
  void SetOn(bool on);
  // The taskbar came back after the shell restarted: the icon is added again.
  void Readd();
  void Remove();

  // The registered message of a re-created taskbar.
  UINT TaskbarCreatedMessage() const { return FTaskbarCreated; }

 private:
  void Load(bool on);

  std::wstring FResourceFolder;
  vcl::TIcon FIcon;
  NOTIFYICONDATAW FData = {};
  UINT FTaskbarCreated = 0;
  bool FAdded = false;
};

}  // namespace k3307
