// What the pages' buttons do, and the background check that follows the PC's Wi-Fi
// while the wizard is hidden.
#include "app/NetworkAddress.h"

#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "app/K3307MainForm.h"
#include "app/SoftApCredentials.h"
#include "app/WizardTimers.h"
#include "common/DebugOutput.h"
#include "common/TextConversion.h"
#include "controls/CImageEditBase.h"

namespace {

using namespace k3307;

constexpr wchar_t TutorialProgram[] = L"mshta.exe";
constexpr wchar_t TutorialPage[] = L"\"C:\\Program Files (x86)\\TAVI\\TAVI_Tutorial\\index.hta\"";
constexpr DWORD TutorialStartWait = 1000;

bool NamesEqual(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

void TK3307MainForm::ApplySoftAp() {
  FBridge.SetCurrentWiFiInfo(FSoftApName.c_str(), FSoftApPassword.c_str(), SoftApAuthentication, 1);
}

// The connected network's name and authentication, into FSsid and FAuthName.
bool TK3307MainForm::CheckWiFi() {
  wchar_t ssid[WideValueBufferUnits] = {};
  wchar_t authentication[WideValueBufferUnits] = {};
  if (!FBridge.CheckWiFiConnection(ssid, authentication)) return false;
  FSsid = ssid;
  FAuthName = authentication;
  return true;
}

void TK3307MainForm::AskForPassword() {
  DebugOut(FSsid);
  lblNetworkName->SetCaption(FSsid);
  edtPassword->SetText(L"");
  ShowPasswordPage();
}

void TK3307MainForm::WiFiCheckStep() {
  FSoftApApplied = false;
  FInfoFile.Write(connectinfo::MainSection, connectinfo::StatusKey, connectinfo::Yes);
  if (!HasNetworkAddress()) {
    FSoftApApplied = true;
    ApplySoftAp();
    ShowSpotPage();
    return;
  }
  if (CheckWiFi())
    AskForPassword();
  else
    ShowSpotPage();
}

void TK3307MainForm::ConnectingSpotStep() {
  FSoftApApplied = true;
  if (!NamesEqual(FInfoFile.Read(connectinfo::WiFiSection, connectinfo::SsidKey), FSoftApName)) ApplySoftAp();
  ShowDonePage();
  FPasswordDeclined = false;
}

void TK3307MainForm::PasswordConfirmed() {
  FPasswordDeclined = false;
  std::wstring password = edtPassword->Text();
  FBridge.SetCurrentWiFiInfo(FSsid.c_str(), password.c_str(), FAuthName.c_str(), 0);
  FPasswordOnRequest = false;
  ShowDonePage();
}

void TK3307MainForm::PasswordDeclined() {
  FPasswordDeclined = true;
  if (!FPasswordOnRequest) {
    FSoftApApplied = true;
    ApplySoftAp();
  }
  FInfoFile.Write(connectinfo::WiFiSection, connectinfo::SsidNotUsingKey, FSsid);
  FPasswordOnRequest = false;
  HideAndRecheck();
}

void TK3307MainForm::PasswordKeyPress(wchar_t& key) {
  if (key == VK_RETURN) {
    key = 0;
    PasswordConfirmed();
  } else if (key == VK_ESCAPE) {
    key = 0;
    PasswordDeclined();
  }
}

void TK3307MainForm::OpenTutorial() {
  SHELLEXECUTEINFOW execute = {};
  execute.cbSize = sizeof execute;
  execute.fMask = SEE_MASK_NOCLOSEPROCESS;
  execute.lpVerb = L"open";
  execute.lpFile = TutorialProgram;
  execute.lpParameters = TutorialPage;
  execute.nShow = SW_SHOW;
  if (ShellExecuteExW(&execute)) {
    Sleep(TutorialStartWait);
    if (execute.hProcess) CloseHandle(execute.hProcess);
  }
  HideAndRecheck();
}

void TK3307MainForm::SwitchToTablet() {
  FBridge.SwitchtoAndroid();
  HideAndRecheck();
}

void TK3307MainForm::HideAndRecheck() {
  Hide();
  StartTimer(IDT_RECHECK, RecheckDelay);
}

void TK3307MainForm::OpenOnRequest() {
  KillTimer(Handle(), IDT_RECHECK);
  if (HasNetworkAddress() && CheckWiFi()) {
    FPasswordOnRequest = true;
    AskForPassword();
    return;
  }
  ShowSpotPage();
}

void TK3307MainForm::BackgroundCheck() {
  using namespace connectinfo;
  if (!HasNetworkAddress()) {
    FSoftApApplied = true;
    std::wstring ssid = FInfoFile.Read(WiFiSection, SsidKey);
    DebugOut(ssid);
    if (!NamesEqual(ssid, FSoftApName)) ApplySoftAp();
    HideAndRecheck();
    return;
  }
  if (!CheckWiFi()) {
    if (!FSoftApApplied) {
      FSoftApApplied = true;
      ApplySoftAp();
    }
    HideAndRecheck();
    return;
  }
  FSoftApApplied = false;
  DebugOut(FSsid);
  std::wstring current = FInfoFile.Read(WiFiSection, SsidKey);
  DebugOut(current);
  std::wstring backup = FInfoFile.Read(WiFiBackupSection, SsidKey);
  DebugOut(backup);
  std::wstring reference = FPasswordDeclined ? FInfoFile.Read(WiFiSection, SsidNotUsingKey) : current;
  if (NamesEqual(FSsid, reference)) {
    HideAndRecheck();
    return;
  }
  if (NamesEqual(FSsid, backup)) {
    // Back on the network used before: the tablet's data and its backup swap.
    std::wstring password = FInfoFile.Read(WiFiBackupSection, PasswordKey);
    std::wstring key = FInfoFile.Read(WiFiBackupSection, KeyKey);
    FBridge.SetCurrentWiFiInfo(backup.c_str(), password.c_str(), key.c_str(), 1);
    HideAndRecheck();
    return;
  }
  edtPassword->SetText(L"");
  lblNetworkName->SetCaption(FSsid);
  ShowPasswordPage();
}
