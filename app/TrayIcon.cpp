#include "app/TrayIcon.h"

#include <cwchar>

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

TrayIcon::TrayIcon(HWND window, std::wstring resourceFolder)
    : FResourceFolder(std::move(resourceFolder)), FTaskbarCreated(RegisterWindowMessageW(L"TaskbarCreated")) {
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
  FAdded = Shell_NotifyIconW(NIM_ADD, &FData) != FALSE;
}

void TrayIcon::SetOn(bool on) {
  Load(on);
  Shell_NotifyIconW(NIM_MODIFY, &FData);
}

void TrayIcon::Readd() { FAdded = Shell_NotifyIconW(NIM_ADD, &FData) != FALSE; }

void TrayIcon::Remove() {
  if (!FAdded) return;
  Shell_NotifyIconW(NIM_DELETE, &FData);
  FAdded = false;
}

}  // namespace k3307
