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

// True only when [WiFi] holds the soft access point afterwards. False when there is no
// password to give the tablet (nothing is written or sent then) or the write did not
// reach the file: the callers try again rather than take it as done.
bool TK3307MainForm::ApplySoftAp() {
  if (!SoftApPasswordReady()) return false;
  FBridge.SetCurrentWiFiInfo(FSoftApName.c_str(), FSoftApPassword.c_str(), SoftApAuthentication, 1);
  if (WiFiStored(FSoftApName, FSoftApPassword, SoftApAuthentication)) return true;
  DebugOut(L"[K3307] the soft AP's Wi-Fi values were not stored in ConnectInfo.ini");
  return false;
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
  NoteUnstorableName();
  lblNetworkName->SetCaption(FSsid);
  edtPassword->SetText(L"");
  ShowPasswordPage();
}

void TK3307MainForm::WiFiCheckStep() {
  FSoftApApplied = false;
  FInfoFile.Write(connectinfo::MainSection, connectinfo::StatusKey, connectinfo::Yes);
  if (!HasNetworkAddress()) {
    FSoftApApplied = ApplySoftAp();
    ShowSpotPage();
    return;
  }
  if (CheckWiFi())
    AskForPassword();
  else
    ShowSpotPage();
}

void TK3307MainForm::ConnectingSpotStep() {
  FSoftApApplied = NamesEqual(FInfoFile.Read(connectinfo::WiFiSection, connectinfo::SsidKey), FSoftApName) ||
                   ApplySoftAp();
  // As on the password page: setup is not shown as complete for a tablet that was told
  // nothing; the page stays for another try.
  if (!FSoftApApplied) return;
  ShowDonePage();
  FPasswordDeclined = false;
}

void TK3307MainForm::PasswordConfirmed() {
  FPasswordDeclined = false;
  std::wstring password = edtPassword->Text();
  // The file holds the ANSI code page only: a character outside it would reach the tablet
  // as '?', a password other than the one typed. Nothing is written or sent.
  if (!SpelledExactlyInAnsi(password)) {
    DebugOut(L"[K3307] refused the password for " + FSsid + L": the ANSI code page cannot spell it");
    ShowPasswordRefused();
    return;
  }
  FBridge.SetCurrentWiFiInfo(FSsid.c_str(), password.c_str(), FAuthName.c_str(), 0);
  // The page stays until the values are really in the file: the user can try again or
  // cancel, and setup is not shown as complete for a tablet that was told nothing.
  if (!WiFiStored(FSsid, password, FAuthName)) {
    DebugOut(L"[K3307] the Wi-Fi values were not stored in ConnectInfo.ini: " + FSsid);
    return;
  }
  FPasswordOnRequest = false;
  ShowDonePage();
}

// [WiFi] holds every value of a write as the ANSI file holds it. The name alone is not
// enough: a write for the network already stored that failed would leave the same name
// beside the old password.
bool TK3307MainForm::WiFiStored(const std::wstring& ssid, const std::wstring& password,
                                const std::wstring& key) const {
  using namespace connectinfo;
  auto holds = [&](const wchar_t* name, const std::wstring& value) {
    return FInfoFile.Read(WiFiSection, name) == ToWide(ToAnsi(value, AnsiValueBufferBytes));
  };
  return holds(SsidKey, ssid) && holds(PasswordKey, password) && holds(KeyKey, key);
}

void TK3307MainForm::PasswordDeclined() {
  FPasswordDeclined = true;
  if (!FPasswordOnRequest) FSoftApApplied = ApplySoftAp();
  FInfoFile.Write(connectinfo::WiFiSection, connectinfo::SsidNotUsingKey, FSsid);
  FPasswordOnRequest = false;
  HideAndRecheck();
}

void TK3307MainForm::PasswordKeyPress(wchar_t& key) {
  if (key != VK_RETURN) return;
  key = 0;
  PasswordConfirmed();
}

// Esc declines the password page wherever the focus stands on it.
void TK3307MainForm::FormShortCut(WORD key, bool& handled) {
  if (key != VK_ESCAPE || !FCreated || !Visible() || !edtPassword->Visible()) return;
  handled = true;
  PasswordDeclined();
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
    FUnstorableAsked.clear();
    std::wstring ssid = FInfoFile.Read(WiFiSection, SsidKey);
    DebugOut(ssid);
    FSoftApApplied = NamesEqual(ssid, FSoftApName) || ApplySoftAp();
    HideAndRecheck();
    return;
  }
  if (!CheckWiFi()) {
    FUnstorableAsked.clear();
    if (!FSoftApApplied) FSoftApApplied = ApplySoftAp();
    HideAndRecheck();
    return;
  }
  FSoftApApplied = false;
  if (!NamesEqual(FSsid, FUnstorableAsked)) FUnstorableAsked.clear();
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
  // A name the file cannot hold never matches what is stored: the check would ask again
  // every five seconds, so it asks once while the PC stays on that network.
  if (NamesEqual(FSsid, FUnstorableAsked)) {
    HideAndRecheck();
    return;
  }
  NoteUnstorableName();
  edtPassword->SetText(L"");
  lblNetworkName->SetCaption(FSsid);
  ShowPasswordPage();
}

void TK3307MainForm::NoteUnstorableName() {
  const char* reason = HasLineBreak(FSsid)              ? "it holds a line break"
                       : !SpelledExactlyInAnsi(FSsid)    ? "the ANSI code page cannot spell it"
                                                         : nullptr;
  if (!reason || NamesEqual(FSsid, FUnstorableAsked)) return;
  DebugOut(Format("[K3307] the network's name cannot be stored in ConnectInfo.ini (%s); asked once while connected to it",
                  reason));
  FUnstorableAsked = FSsid;
}
