#include "app/TrayIcon.h"

#include <cwchar>

#include "common/DebugOutput.h"

namespace k3307 {
namespace {

constexpr UINT IconIdentifier = 1;
constexpr wchar_t Tip[] = L"K3307 Linkwright";
constexpr wchar_t IconOn[] = L"android_on.ico";
constexpr wchar_t IconOff[] = L"android_off.ico";

#ifndef _WIN64
// The full-size record of the platform's notification icon, as the shell of the shipping
// build expects it.
static_assert(sizeof(NOTIFYICONDATAW) == 956, "the full-size notification-icon record");
#endif

}  // namespace

TrayIcon::TrayIcon(HWND window, std::wstring resourceFolder, UINT_PTR retryTimer)
    : FResourceFolder(std::move(resourceFolder)),
      FTaskbarCreated(RegisterWindowMessageW(L"TaskbarCreated")),
      FRetryTimer(retryTimer) {
  FData.cbSize = sizeof FData;
  FData.hWnd = window;
  FData.uID = IconIdentifier;
  FData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  FData.uCallbackMessage = NotifyMessage;
}

TrayIcon::~TrayIcon() { Remove(); }

void TrayIcon::Load(bool on) {
  FIcon.LoadFromFile(FResourceFolder + (on ? IconOn : IconOff));
  FData.hIcon = FIcon.Handle();
}

void TrayIcon::Add() {
  Load(true);
  wcsncpy(FData.szTip, Tip, sizeof FData.szTip / sizeof FData.szTip[0] - 1);
  FAttempts = 0;
  TryToPlace();
}

void TrayIcon::SetOn(bool on) {
  Load(on);
  Shell_NotifyIconW(NIM_MODIFY, &FData);
}

void TrayIcon::Readd() {
  FAttempts = 0;
  TryToPlace();
}

void TrayIcon::RetryExpired() {
  if (!FAdded) TryToPlace();
}

// An add fails for an icon the shell already holds (a taskbar announced while the icon
// stood, or an earlier add that timed out yet went through): a change then succeeds, and
// the icon is ours to change and remove.
bool TrayIcon::Place() {
  FRequested = true;
  if (Shell_NotifyIconW(NIM_ADD, &FData)) return true;
  return Shell_NotifyIconW(NIM_MODIFY, &FData) != FALSE;
}

void TrayIcon::TryToPlace() {
  KillTimer(FData.hWnd, FRetryTimer);
  FAdded = Place();
  if (FAdded) return;
  if (++FAttempts < MaxAttempts) {
    SetTimer(FData.hWnd, FRetryTimer, RetryInterval, nullptr);
    return;
  }
  DebugOut(Format("[K3307] the notification area refused the icon %u times; it is added when the taskbar announces itself",
                  FAttempts));
}

// Whatever the last answer was: an add that the shell reported as failed may still stand.
void TrayIcon::Remove() {
  KillTimer(FData.hWnd, FRetryTimer);
  if (!FRequested) return;
  Shell_NotifyIconW(NIM_DELETE, &FData);
  FRequested = false;
  FAdded = false;
}

}  // namespace k3307
