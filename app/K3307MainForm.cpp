#include "app/K3307MainForm.h"

#include "app/SoftApCredentials.h"
#include "app/WizardTimers.h"
#include "common/DebugOutput.h"
#include "common/ProgramDirectory.h"
#include "controls/GsImage.h"
#include "ui/CommonFuncHelper.h"

TK3307MainForm* K3307MainForm = nullptr;

namespace {

using namespace k3307;

constexpr wchar_t FormName[] = L"K3307MainForm";
constexpr int DesignWidth = 1920;
constexpr int DesignHeight = 1080;
constexpr wchar_t BroadcastMessageName[] = L"WM_TAVI_BROADCAST_MESSAGE";
constexpr wchar_t WindowBackground[] = L"resource\\OOBE BG color.png";

// GUID_MONITOR_POWER_ON: the display's power state, 0 off and 1 on.
constexpr GUID MonitorPowerOn = {0x02731015, 0x4510, 0x4526, {0x99, 0xE6, 0xE5, 0xA1, 0x7E, 0xBD, 0x1A, 0xEA}};

}  // namespace

TK3307MainForm::TK3307MainForm(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName(FormName);
  SetCaption(FormName);
  SetBounds(0, 0, DesignWidth, DesignHeight);
  SetColor(vcl::clBtnFace);
  Font().SetName(L"Tahoma");
  Font().SetHeight(-11);
  Font().SetColor(vcl::clWindowText);
  OnCreate = [this](vcl::TComponent* sender) { FormCreate(sender); };
  OnShortCut = [this](WORD key, bool& handled) { FormShortCut(key, handled); };
}

// The icon goes before the window that it names.
TK3307MainForm::~TK3307MainForm() { FTrayIcon.reset(); }

// A creation that fails ends the process from the entry's exception display: the icon and
// an already shown welcome page go first, so nothing on screen leads into a form without
// its pages.
void TK3307MainForm::FormCreate(vcl::TComponent*) {
  try {
    CreateEverything();
  } catch (...) {
    FTrayIcon.reset();
    Hide();
    FDeferred.clear();
    throw;
  }
  FCreated = true;
  for (const MSG& deferred : FDeferred) PostMessageW(Handle(), deferred.message, deferred.wParam, deferred.lParam);
  FDeferred.clear();
}

void TK3307MainForm::CreateEverything() {
  FBroadcastMsg = RegisterWindowMessageW(BroadcastMessageName);
  FExeDir = ProgramDirectory() + L"\\";
  FInfoFile = ConnectionInfoFile(ProgramDirectory());
  FBridge.Bind(ProgramDirectory());

  imgWindowBg = CreatePicture(WindowBackground, 0, 0, true);
  SetDoubleBuffered(true);
  SetBounds(Left(), Top(), imgWindowBg->Width(), imgWindowBg->Height());

  WindowProc = [this](vcl::TMessage& message) { MainWndProc(message); };

  FTrayIcon = std::make_unique<TrayIcon>(Handle(), FExeDir + L"resource\\", IDT_TRAY_RETRY);
  FTrayIcon->Add();

  CreateWelcomePage();
  // Its start-up messages, if any, still come before the wizard shows.
  FBridge.InitInterface();

  // On a new PC the welcome page shows (and paints) as soon as it is made; the rest is
  // made behind it before the first message is handled. Once setup has been reached
  // nothing shows until the first check.
  bool setUp = FInfoFile.Read(connectinfo::MainSection, connectinfo::StatusKey) == connectinfo::Yes;
  if (!setUp) ShowWelcomePage();
  CreateLaterPages();

  FPasswordDeclined = false;
  FPasswordOnRequest = false;

  PrepareSoftApCredentials();

  if (setUp) StartTimer(IDT_FIRST_CHECK, FirstCheckDelay);
  StartTimer(IDT_SOFTAP_REFRESH, SoftApRefreshDelay);
  // Kept nowhere: the notification lasts as long as the window.
  RegisterPowerSettingNotification(Handle(), &MonitorPowerOn, DEVICE_NOTIFY_WINDOW_HANDLE);
}

// Made once per connection info file; the name is always ours, whatever the file says. A
// flag without a password (a power loss between the writes of an older build) counts as
// no credentials.
void TK3307MainForm::PrepareSoftApCredentials() {
  using namespace connectinfo;
  FSoftApName = SoftApName;
  if (FInfoFile.Read(MainSection, SoftAPInfoKey) == Yes) {
    FSoftApPassword = FInfoFile.Read(MainSection, SoftAPPasswordKey);
    if (!FSoftApPassword.empty()) return;
  }
  std::optional<std::wstring> password = NewSoftApPassword();
  FBridge.GetSystemID();
  if (password) StoreSoftApCredentials(*password);
}

// The flag goes last, and only after both values are in the file: it promises them.
void TK3307MainForm::StoreSoftApCredentials(const std::wstring& password) {
  using namespace connectinfo;
  FSoftApPassword = password;
  if (FInfoFile.Write(MainSection, SoftAPNameKey, FSoftApName) &&
      FInfoFile.Write(MainSection, SoftAPPasswordKey, FSoftApPassword))
    FInfoFile.Write(MainSection, SoftAPInfoKey, Yes);
}

// An access point is never given an empty password: when the generator failed at the
// start, it is asked again each time the password is needed.
bool TK3307MainForm::SoftApPasswordReady() {
  if (!FSoftApPassword.empty()) return true;
  DebugOut("[K3307] the soft AP has no password yet; asking the generator again");
  std::optional<std::wstring> password = NewSoftApPassword();
  if (!password) {
    DebugOut("[K3307] soft AP left alone: it has no password");
    return false;
  }
  StoreSoftApCredentials(*password);
  return true;
}

void TK3307MainForm::StartTimer(UINT_PTR timer, UINT milliseconds) { SetTimer(Handle(), timer, milliseconds, nullptr); }
