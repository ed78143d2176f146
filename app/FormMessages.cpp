// The main window's message handler: timers, the notification icon, display power, board
// events and the requests of a second start.
#include <cstdlib>

#include "app/K3307MainForm.h"
#include "app/SingleInstance.h"
#include "app/WizardTimers.h"
#include "common/DebugOutput.h"

namespace {

using namespace k3307;

constexpr LPARAM BoardDeviceStatusChanged = 0xB3;
constexpr LPARAM BoardEventB4 = 0xB4;
constexpr LPARAM BoardEventB2 = 0xB2;
constexpr std::uint32_t TabletActive = 1;
constexpr wchar_t RemoteDesktopInfo[] = L"C:\\Program Files (x86)\\Splashtop\\Splashtop Remote\\Server\\Info.ini";

}  // namespace

void TK3307MainForm::MainWndProc(vcl::TMessage& message) {
  if (!FCreated && DeferUntilCreated(message)) return;
  switch (message.Msg) {
    case WM_ERASEBKGND:
      message.Result = 1;  // the window background picture covers every pixel
      return;
    case TrayIcon::NotifyMessage:
      if (message.LParam == WM_LBUTTONDOWN) OpenOnRequest();
      break;
    case WM_TIMER:
      KillTimer(Handle(), message.WParam);
      if (message.WParam == IDT_TRAY_RETRY) {
        if (FTrayIcon) FTrayIcon->RetryExpired();
      } else {
        TimerExpired(message.WParam);
      }
      break;
    case WM_POWERBROADCAST:
      if (message.WParam == PBT_POWERSETTINGCHANGE) PowerSettingChanged(message.LParam);
      break;
    default:
      if (FBroadcastMsg != 0 && message.Msg == FBroadcastMsg)
        BoardEvent(message.LParam);
      else if (RequestMessage != 0 && message.Msg == RequestMessage)
        Request(message.WParam);
      else if (FTrayIcon && message.Msg == FTrayIcon->TaskbarCreatedMessage())
        FTrayIcon->Readd();  // the shell restarted: without the icon there is no way back
      break;
  }
  WndProc(message);
}

// The icon's click, board events and the password-step request need the pages and the
// bridge; while they are being made (a message box of the bridge's start-up, say, runs a
// message loop) these wait. The end request needs nothing and is never kept waiting.
bool TK3307MainForm::DeferUntilCreated(const vcl::TMessage& message) {
  bool needsForm = (message.Msg == TrayIcon::NotifyMessage && message.LParam == WM_LBUTTONDOWN) ||
                   (FBroadcastMsg != 0 && message.Msg == FBroadcastMsg) ||
                   (RequestMessage != 0 && message.Msg == RequestMessage && message.WParam == RequestPasswordStep);
  if (!needsForm) return false;
  MSG deferred = {};
  deferred.message = message.Msg;
  deferred.wParam = message.WParam;
  deferred.lParam = message.LParam;
  FDeferred.push_back(deferred);
  return true;
}

void TK3307MainForm::TimerExpired(UINT_PTR timer) {
  switch (timer) {
    case IDT_SOFTAP_REFRESH:
      return RefreshSoftAp();
    case IDT_RESEND:
      return ResendWiFiInfo();
    default:
      return BackgroundCheck();
  }
}

void TK3307MainForm::PowerSettingChanged(LPARAM setting) {
  const auto* record = reinterpret_cast<const POWERBROADCAST_SETTING*>(setting);
  if (!record) return;
  switch (record->Data[0]) {
    case 0:
      DebugOut("[K3307] Display off");
      break;
    case 1:
      DebugOut("[K3307] Display on");
      break;
    default:
      break;
  }
}

void TK3307MainForm::BoardEvent(LPARAM event) {
  DebugOut(Format("[K3307] Linkwright got notify. (0x%x)", static_cast<unsigned>(event)));
  switch (event) {
    case BoardDeviceStatusChanged:
      FTrayIcon->SetOn(FBridge.GetDeviceStatus() == TabletActive);
      StartTimer(IDT_RESEND, ResendAfterBoardEventDelay);
      break;
    case BoardEventB4:
    case BoardEventB2:
      FTrayIcon->SetOn(false);
      break;
    default:
      break;
  }
}

void TK3307MainForm::Request(WPARAM code) {
  if (code == RequestPasswordStep) return OpenOnRequest();
  // Ends at once; only the icon goes first, so no dead icon stays behind.
  FTrayIcon.reset();
  std::exit(0);
}

void TK3307MainForm::RefreshSoftAp() {
  FBridge.ExecGetDevices();
  if (SoftApPasswordReady()) FBridge.SetSoftAPInfo(FSoftApName.c_str(), FSoftApPassword.c_str());
  StartTimer(IDT_RESEND, ResendAfterRefreshDelay);
}

void TK3307MainForm::ResendWiFiInfo() {
  using namespace connectinfo;
  std::wstring ssid = FInfoFile.Read(WiFiSection, SsidKey);
  std::wstring password = FInfoFile.Read(WiFiSection, PasswordKey);
  std::wstring key = FInfoFile.Read(WiFiSection, KeyKey);
  FBridge.SetCurrentWiFiInfo(ssid.c_str(), password.c_str(), key.c_str(), 0);
  FBridge.WriteSplashtopInfo(RemoteDesktopInfo);
}
