/*
 * Runs builder.exe under the debugger loop and drives its form from outside, using only window
 * handles and messages. The constructor finds the form by title and waits for its password box;
 * after that, input is posted to the form or its controls and Settle waits until it has been
 * handled, so the next look at the page sees the result. Settle uses the password box as its probe
 * even on pages where the box is hidden. The destructor ends the process before the next wizard
 * can be started. The free functions at the end read and write the ini files that tests stage for
 * the wizard.
 */
#include "tests/app/WizardProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "tests/support/TestPaths.h"
#include "tests/support/Windows.h"

namespace k3307::test {
namespace {

constexpr wchar_t FormTitle[] = L"K3307MainForm";
constexpr wchar_t ButtonClass[] = L"GsButton";
// The password box is the platform's edit control under the kit's own class name.
constexpr const wchar_t* EditClasses[] = {L"CImageEditBase", L"TEdit", L"Edit"};
constexpr DWORD StartTimeout = 30000;
constexpr DWORD SettleTimeout = 60000;
// The notification icon's callback message.
constexpr UINT TrayCallback = WM_USER + 100;
// The welcome page's Next stands left of the middle, the Connecting Spot page's right.
constexpr int PageMiddle = 1200;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// WM_GETTEXT is sent because GetWindowText does not fetch the text of a control in another
// process. The wait is limited to 10 seconds, so a hung wizard yields an empty text and cannot
// block the test for good. Captions beyond 255 characters are cut.
std::wstring TextOf(HWND window) {
  wchar_t text[256] = {};
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 10000, &copied);
  return text;
}

}  // namespace

const char* PageName(WizardPage page) {
  switch (page) {
    case WizardPage::Hidden: return "hidden";
    case WizardPage::Welcome: return "welcome";
    case WizardPage::Spot: return "Connecting Spot";
    case WizardPage::Done: return "setup complete";
    case WizardPage::Password: return "password";
    case WizardPage::Unknown: break;
  }
  return "no page";
}

WizardProcess::WizardProcess(const std::wstring& directory, const std::wstring& arguments)
    : FDirectory(directory) {
  // The path is quoted since the folder may contain spaces. Without arguments nothing follows it,
  // not even a space.
  std::wstring commandLine = Quoted(Builder()) + (arguments.empty() ? L"" : L" " + arguments);
  FProcess = std::make_unique<DebuggedProcess>(commandLine, directory);
  if (!FProcess->Started()) {
    ADD_FAILURE() << "builder.exe did not start";
    return;
  }
  HWND form = WaitForWindow(FormTitle, StartTimeout);
  if (!form) {
    ADD_FAILURE() << "no window titled K3307MainForm; debugger lines:\n" << FProcess->Text();
    return;
  }
  // The window exists early in the form's creation; the password box is the last control
  // made, and the marker that Settle posts is handled only once the message loop runs.
  FForm = form;
  if (!WaitUntil([&] { return PasswordBox() != nullptr || FProcess->Exited(); }, StartTimeout)) {
    ADD_FAILURE() << "the form never got its password box; debugger lines:\n" << FProcess->Text();
    FForm = nullptr;
    return;
  }
  Settle();
}

WizardProcess::~WizardProcess() {
  // Quit comes first so that the wizard can shut down in its own way; Kill is for one that does
  // not answer. The wait for the title to vanish keeps the next WizardProcess from finding this
  // form, because the constructor searches by title alone.
  if (FProcess->Exited()) return;
  if (!Quit()) FProcess->Kill();
  WaitForNoWindow(FormTitle, 5000);
}

std::vector<HWND> WizardProcess::Children() const {
  if (!FForm) return {};
  return ChildWindowsOf(FForm);
}

// The class and visibility checks come first, so the costly cross-process text query is made only
// for buttons on screen. With equal captions the first in enumeration order wins.
HWND WizardProcess::VisibleButton(const std::wstring& caption) const {
  for (HWND child : Children())
    if (ClassOf(child) == ButtonClass && IsWindowVisible(child) && TextOf(child) == caption) return child;
  return nullptr;
}

// Finds the box whether or not it is visible; Page does the visibility check itself. Class names
// are compared without regard to case.
HWND WizardProcess::PasswordBox() const {
  for (HWND child : Children()) {
    std::wstring name = ClassOf(child);
    for (const wchar_t* edit : EditClasses)
      if (_wcsicmp(name.c_str(), edit) == 0) return child;
  }
  return nullptr;
}

// Told by the layout, not the captions, so that it holds in every language: the password
// box shows only on its page, the setup complete page has three buttons, and the single
// Next stands left of the middle on the welcome page and right of it on the Connecting
// Spot page.
WizardPage WizardProcess::Page() const {
  if (!FForm) return WizardPage::Unknown;
  // Asked before the children, because IsWindowVisible is also false for each child of a hidden
  // form.
  if (!IsWindowVisible(FForm)) return WizardPage::Hidden;
  HWND box = PasswordBox();
  if (box && IsWindowVisible(box)) return WizardPage::Password;
  std::vector<HWND> buttons = VisibleButtons();
  if (buttons.size() == 3) return WizardPage::Done;
  if (buttons.size() != 1) return WizardPage::Unknown;
  RECT bounds = {};
  GetWindowRect(buttons[0], &bounds);
  // Turns the screen rectangle into the form's client coordinates, as two points, so the
  // comparison holds wherever the form stands. A left edge of 1199 means Welcome, 1200 means Spot.
  MapWindowPoints(HWND_DESKTOP, FForm, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds.left < PageMiddle ? WizardPage::Welcome : WizardPage::Spot;
}

std::vector<HWND> WizardProcess::VisibleButtons() const {
  std::vector<HWND> buttons;
  for (HWND child : Children())
    if (ClassOf(child) == ButtonClass && IsWindowVisible(child)) buttons.push_back(child);
  return buttons;
}

HWND WizardProcess::RightmostButton() const {
  HWND rightmost = nullptr;
  // Lower than a real window position, so the first button is taken even at a negative coordinate
  // on a second monitor. Screen coordinates are enough here, as the buttons are only compared with
  // each other.
  LONG left = LONG_MIN;
  for (HWND button : VisibleButtons()) {
    RECT bounds = {};
    GetWindowRect(button, &bounds);
    if (bounds.left > left) {
      left = bounds.left;
      rightmost = button;
    }
  }
  return rightmost;
}

bool WizardProcess::WaitForPage(WizardPage page, DWORD milliseconds) const {
  return WaitUntil([&] { return Page() == page; }, milliseconds);
}

bool WizardProcess::Click(const std::wstring& caption) {
  HWND button = nullptr;
  // The lambda stores the button it finds, so the handle clicked below is the one that ended the
  // wait.
  if (!WaitUntil([&] { return (button = VisibleButton(caption)) != nullptr; }, 10000)) return false;
  Click(button);
  return true;
}

void WizardProcess::Click(HWND button) {
  RECT client = {};
  GetClientRect(button, &client);
  // A client rectangle starts at 0,0, so half of right and bottom is the centre: a 120 by 40
  // button is clicked at 60,20.
  LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
  PostMessageW(button, WM_MOUSEMOVE, 0, middle);
  PostMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, middle);
  PostMessageW(button, WM_LBUTTONUP, 0, middle);
  Settle();
}

void WizardProcess::Type(const std::wstring& text) {
  HWND box = PasswordBox();
  // A failed ASSERT only leaves this function; the calling test goes on unless it checks for fatal
  // failures.
  ASSERT_NE(box, nullptr) << "the password box";
  for (wchar_t c : text) PostMessageW(box, WM_CHAR, c, 1);
  Settle();
}

void WizardProcess::Key(HWND window, WORD virtualKey, wchar_t character) {
  // The scan code goes into bits 16 to 23 and the repeat count 1 into the low word. Enter has scan
  // code 0x1C, giving 0x001C0001 for the press. The release also sets bits 30 and 31 (key was
  // down, key goes up), giving 0xC01C0001. A character of 0 posts no WM_CHAR.
  UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  PostMessageW(window, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
  if (character) PostMessageW(window, WM_CHAR, character, 1 | (scan << 16));
  PostMessageW(window, WM_KEYUP, virtualKey, 1 | (scan << 16) | 0xC0000000);
  Settle();
}

void WizardProcess::Post(UINT message, WPARAM first, LPARAM second) {
  PostMessageW(FForm, message, first, second);
  Settle();
}

void WizardProcess::Icon(UINT mouseMessage) { Post(TrayCallback, 1, mouseMessage); }

void WizardProcess::DisplayPower(BYTE state) {
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, FProcess->ProcessId());
  ASSERT_NE(process, nullptr);
  POWERBROADCAST_SETTING setting = {};
  setting.PowerSetting = GUID_MONITOR_POWER_ON;
  setting.DataLength = sizeof(DWORD);
  std::vector<BYTE> record(sizeof setting + sizeof(DWORD));
  std::memcpy(record.data(), &setting, sizeof setting);
  // Data starts at offset 20, after the 16-byte GUID and the 4-byte length. The other bytes are
  // zero, so the receiver reads the same value from a byte or a little-endian DWORD.
  record[offsetof(POWERBROADCAST_SETTING, Data)] = state;
  void* remote = VirtualAllocEx(process, nullptr, record.size(), MEM_COMMIT, PAGE_READWRITE);
  ASSERT_NE(remote, nullptr);
  WriteProcessMemory(process, remote, record.data(), record.size(), nullptr);
  PostMessageW(FForm, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(remote));
  // The message carries only the address, so the memory must stay allocated until the wizard has
  // handled it.
  Settle();
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
}

// Posted messages of one thread are handled in order: a limit posted to the password box
// becomes visible only when everything posted before it has been handled. The box's own
// limit is put back at once.
void WizardProcess::Settle() {
  HWND box = PasswordBox();
  if (!box || FProcess->Exited()) {
    Sleep(500);
    return;
  }
  DWORD_PTR original = 0;
  if (!SendMessageTimeoutW(box, EM_GETLIMITTEXT, 0, 0, SMTO_BLOCK, SettleTimeout, &original)) return;
  // The marker must differ from the present limit, or the wait would end before the posted message
  // is handled: a box already at 4321 gets 4322.
  WPARAM marker = original == 4321 ? 4322 : 4321;
  PostMessageW(box, EM_SETLIMITTEXT, marker, 0);
  WaitUntil(
      [&] {
        DWORD_PTR now = 0;
        // The query is sent, not posted, so it does not queue behind the marker and can be
        // repeated while older messages are still waiting.
        SendMessageTimeoutW(box, EM_GETLIMITTEXT, 0, 0, SMTO_BLOCK, SettleTimeout, &now);
        return now == marker || FProcess->Exited();
      },
      SettleTimeout);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(box, EM_SETLIMITTEXT, original, 0, SMTO_BLOCK, SettleTimeout, &ignored);
}

long WizardProcess::SecondStart(const std::wstring& arguments) {
  DebuggedProcess second(Quoted(Builder()) + L" " + arguments, FDirectory);
  if (!second.WaitForExit(StartTimeout)) return -1;
  return static_cast<long>(second.ExitCode());
}

bool WizardProcess::Quit() {
  // The exit code of the second start tells only that the request was accepted; the first process
  // must then end with 0 as well.
  if (SecondStart(L"-q") != 0) return false;
  return FProcess->WaitForExit(StartTimeout) && FProcess->ExitCode() == 0;
}

std::vector<std::string> WizardProcess::NewLines() {
  std::vector<std::string> all = FProcess->Lines();
  // The count is limited to the present size so that the start iterator cannot pass the end.
  std::vector<std::string> fresh(all.begin() + std::min(FSeenLines, all.size()), all.end());
  FSeenLines = all.size();
  return fresh;
}

// The file needs a full path; the profile functions look for a bare name in the Windows directory.
std::wstring ReadProfile(const std::wstring& file, const wchar_t* section, const wchar_t* key) {
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(section, key, L"", value, 1024, file.c_str());
  return value;
}

std::wstring ProfileDump(const std::wstring& file) {
  std::vector<wchar_t> names(32 * 1024);
  DWORD length = GetPrivateProfileSectionNamesW(names.data(), static_cast<DWORD>(names.size()), file.c_str());
  std::wstring dump;
  // The names come back as one block, each ended by a null and the last followed by another:
  // "Main\0WiFi\0\0" gives two sections. The step wcslen + 1 moves past the null, and an empty
  // name ends the loop. The lines below are walked in the same way.
  for (const wchar_t* name = names.data(); name < names.data() + length && *name; name += wcslen(name) + 1) {
    dump += L"[" + std::wstring(name) + L"]\n";
    std::vector<wchar_t> lines(32 * 1024);
    DWORD size = GetPrivateProfileSectionW(name, lines.data(), static_cast<DWORD>(lines.size()), file.c_str());
    for (const wchar_t* line = lines.data(); line < lines.data() + size && *line; line += wcslen(line) + 1)
      dump += std::wstring(line) + L"\n";
  }
  return dump;
}

void WriteWlanScenario(const std::wstring& directory, const std::string& text) {
  // The service parses the file again only when its size or time changed: a padding
  // that grows with each write makes every version differ in size.
  static unsigned revision = 0;
  // The text must end with a line break, or the padding would become part of its last value
  // instead of a comment line.
  WriteFileBytes(directory + L"\\wlanapi-scenario.ini", text + "; revision " + std::string(++revision, '.') + "\r\n");
}

std::string ConnectedScenario(const std::string& ssid, int authAlgorithm) {
  std::string text = "[Interface]\r\nDescription=Scripted Wi-Fi adapter\r\n";
  if (ssid.empty())
    return text + "State=4\r\n[Network]\r\nSSID=Neighbour\r\nFlags=0\r\nAuthAlgorithm=4\r\nCipherAlgorithm=2\r\n";
  return text + "[Network]\r\nSSID=" + ssid + "\r\nFlags=3\r\nSignalQuality=90\r\nAuthAlgorithm=" +
         std::to_string(authAlgorithm) + "\r\nCipherAlgorithm=4\r\nProfile=" + ssid + "\r\n";
}

}  // namespace k3307::test
