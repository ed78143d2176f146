// Walks the wizard of a program folder through its main path as a user would and saves a
// picture of the screen on each page, for the run command:
//   WizardWalk.exe PROGRAM_FOLDER OUTPUT_FOLDER NAME_PREFIX
// Welcome, the password page with the network's name, setup complete, then (the PC taken
// off Wi-Fi, the icon clicked) the Connecting Spot page; the wizard ends with "-q". Each
// picture is OUTPUT_FOLDER\NAME_PREFIX-PAGE.bmp; its path is printed. Exit code 0 when
// every page was reached.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/TextConversion.h"
#include "tests/app/ScreenPicture.h"
#include "tests/app/WizardProcess.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace k3307::test;

class Walk {
 public:
  Walk(std::wstring output, std::wstring prefix) : FOutput(std::move(output)), FPrefix(std::move(prefix)) {}

  // Waits for the page, lets it paint, and saves the screen.
  bool Shoot(WizardProcess& wizard, WizardPage page, const wchar_t* name) {
    if (!wizard.WaitForPage(page)) {
      std::fprintf(stderr, "WizardWalk: the %s page did not show (on screen: %s)\n", PageName(page),
                   PageName(wizard.Page()));
      return false;
    }
    wizard.Settle();
    Sleep(1500);  // the pictures and glowing captions are painted after the page shows
    std::wstring path = FOutput + L"\\" + FPrefix + L"-" + name + L".bmp";
    if (!SaveScreen(path)) {
      std::fprintf(stderr, "WizardWalk: cannot save the screen\n");
      return false;
    }
    std::printf("%s\n", k3307::ToUtf8(path).c_str());
    return true;
  }

 private:
  std::wstring FOutput;
  std::wstring FPrefix;
};

int Run(const std::wstring& program, const std::wstring& output, const std::wstring& prefix) {
  Walk walk(output, prefix);
  WizardProcess wizard(program);
  if (!wizard.Ready()) return 1;
  if (!walk.Shoot(wizard, WizardPage::Welcome, L"welcome")) return 1;
  // Next and OK stand furthest right on their pages, whatever their captions say.
  wizard.Click(wizard.RightmostButton());
  if (!walk.Shoot(wizard, WizardPage::Password, L"password")) return 1;
  wizard.Type(L"correct horse");
  wizard.Click(wizard.RightmostButton());
  if (!walk.Shoot(wizard, WizardPage::Done, L"done")) return 1;
  std::string scenario = ReadFileBytes(program + L"\\wlanapi-scenario.ini");
  WriteWlanScenario(program, ConnectedScenario(""));
  wizard.Icon(WM_LBUTTONDOWN);
  bool spot = walk.Shoot(wizard, WizardPage::Spot, L"spot");
  WriteFileBytes(program + L"\\wlanapi-scenario.ini", scenario);
  bool ended = wizard.Quit();
  std::printf("builder.exe -q %s\n", ended ? "ended the wizard with exit code 0" : "did not end the wizard");
  return spot && ended ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: WizardWalk.exe PROGRAM_FOLDER OUTPUT_FOLDER NAME_PREFIX\n");
    return 2;
  }
  return Run(argv[1], argv[2], argv[3]);
}
