#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/DebuggedProcess.h"
#include "tests/support/StagedFolder.h"

namespace k3307::test {

// What the user sees of the wizard: which page's buttons are on screen.
enum class WizardPage { Hidden, Welcome, Spot, Done, Password, Unknown };
const char* PageName(WizardPage page);

// The wizard's timers, posted by a test instead of waiting minutes for them.
enum WizardTimer : UINT_PTR { Recheck = 1, FirstCheck = 2, SoftApRefresh = 119, Resend = 179 };

// builder.exe of a staged folder, run under the debugger loop and driven as the platform
// would drive it: its buttons found by caption and clicked with mouse messages, text
// typed into the password box, timers and the icon's callback posted to the form, second
// starts made beside it.
class WizardProcess {
 public:
  explicit WizardProcess(const StagedFolder& folder, const std::wstring& arguments = L"")
      : WizardProcess(folder.Path(), arguments) {}
  // builder.exe of any program folder.
  explicit WizardProcess(const std::wstring& directory, const std::wstring& arguments = L"");
  ~WizardProcess();
  WizardProcess(const WizardProcess&) = delete;
  WizardProcess& operator=(const WizardProcess&) = delete;

  // The form exists and the start-up is done; false (with the reason on the test's
  // output) when the wizard never got that far.
  bool Ready() const { return FForm != nullptr; }
  HWND Form() const { return FForm; }
  DebuggedProcess& Process() { return *FProcess; }

  WizardPage Page() const;
  // Waits until `page` is on screen; false on timeout.
  bool WaitForPage(WizardPage page, DWORD milliseconds = 15000) const;

  // The button with this caption that is on screen (nullptr when there is none).
  HWND VisibleButton(const std::wstring& caption) const;
  HWND PasswordBox() const;

  // A press and release of the left mouse button in the middle of the visible button;
  // false when no such button is on screen.
  bool Click(const std::wstring& caption);
  void Click(HWND button);
  // The page's buttons on screen, and the one furthest right (Next, OK: in any language).
  std::vector<HWND> VisibleButtons() const;
  HWND RightmostButton() const;
  // Types text into the password box, one character message each.
  void Type(const std::wstring& text);
  // A key pressed and released in the password box (Enter, Esc, Tab).
  void Key(HWND window, WORD virtualKey, wchar_t character);
  void Post(UINT message, WPARAM first, LPARAM second);
  void Timer(WizardTimer timer) { Post(WM_TIMER, timer, 0); }
  // The notification icon's callback with this mouse message.
  void Icon(UINT mouseMessage);
  // The display's power-setting change (0 off, 1 on): the record goes into the wizard's
  // own memory, since the message carries a pointer.
  void DisplayPower(BYTE state);

  // Waits until the wizard has handled every message posted so far.
  void Settle();

  // A second start with these arguments; its exit code, or -1 when it did not end.
  long SecondStart(const std::wstring& arguments);
  // Ends the wizard with "-q"; true when it ended with exit code 0.
  bool Quit();

  std::vector<std::string> Lines() const { return FProcess->Lines(); }
  bool WaitForLine(const std::string& fragment, DWORD milliseconds = 10000) {
    return FProcess->WaitForLine(fragment, milliseconds);
  }
  // Lines that arrived since the last call of NewLines.
  std::vector<std::string> NewLines();

 private:
  std::vector<HWND> Children() const;
  // Fails the test for each breach of a device maker's contract that a stand-in reported.
  void ExpectNoContractBreach() const;
  std::wstring Builder() const { return FDirectory + L"\\builder.exe"; }

  std::wstring FDirectory;
  std::unique_ptr<DebuggedProcess> FProcess;
  HWND FForm = nullptr;
  std::size_t FSeenLines = 0;
};

// Profile reads the way the tablet and the wizard read the file: empty when missing.
std::wstring ReadProfile(const std::wstring& file, const wchar_t* section, const wchar_t* key);
// Every section of the file with its lines, as the profile functions list them.
std::wstring ProfileDump(const std::wstring& file);

// The scripted WLAN service's scenario in force for the wizard of `folder`.
void WriteWlanScenario(const std::wstring& directory, const std::string& text);
inline void WriteWlanScenario(const StagedFolder& folder, const std::string& text) {
  WriteWlanScenario(folder.Path(), text);
}
// One adapter connected to a network with this name and authentication (7: RSNA_PSK);
// an empty name: an adapter on no network.
std::string ConnectedScenario(const std::string& ssid, int authAlgorithm = 7);

}  // namespace k3307::test
