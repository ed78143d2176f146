// The wizard on a 1920 x 1080 screen at a display scaling of 100, 125 or 150 %: run by
// at-display-scaling.sh in a Wine prefix of its own whose display is set to 96, 120 or
// 144 DPI (K3307_EXPECTED_DPI). The form must cover the screen exactly and every page's
// controls must stand where the 96-DPI layout puts them, on the screen, each the window
// that a click at its middle reaches. A picture of each page goes to
// K3307_DISPLAY_PICTURES as DPI-PAGE.bmp.
//
// Wine does not stretch a program that declares no awareness as Windows does, so the
// awareness that the platform reports for the form's window is checked too.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/ScreenPicture.h"
#include "tests/app/WizardProcess.h"

using namespace k3307::test;

namespace {

constexpr int ScreenWidth = 1920, ScreenHeight = 1080;
// DPI_AWARENESS_PER_MONITOR_AWARE: what both per-monitor contexts report.
constexpr int PerMonitorAware = 2;

// Where the pages put their controls, in pixels, whatever the display's scaling. The
// welcome page's Next follows its texts down, so only its left edge is fixed.
struct PlacedControl {
  int Left;
  int Top;  // -1: follows the texts above it
  int Width;
};
const std::vector<PlacedControl> WelcomeButtons = {{817, -1, 122}};
const std::vector<PlacedControl> PasswordButtons = {{1313, 826, 122}, {1457, 826, 122}};
const std::vector<PlacedControl> DoneButtons = {{365, 686, 185}, {570, 686, 185}, {775, 686, 122}};
const std::vector<PlacedControl> SpotButtons = {{1457, 826, 122}};

int EnvironmentNumber(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::atoi(value) : 0;
}

std::wstring EnvironmentText(const wchar_t* name) {
  const wchar_t* value = _wgetenv(name);
  return value ? value : L"";
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The awareness of the thread that made the window, as the platform reports it; -1 when
// the platform cannot say.
int WindowAwareness(HWND window) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using WindowContext = HANDLE(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(HANDLE);
  auto context = reinterpret_cast<WindowContext>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
  auto awareness = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  if (!context || !awareness) return -1;
  return awareness(context(window));
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") to (" + std::to_string(r.right) +
         ", " + std::to_string(r.bottom) + ")";
}

// On the screen, and the window that a click at its middle reaches.
void ExpectOnScreenAndClickable(HWND control, const char* what) {
  RECT bounds = {};
  GetWindowRect(control, &bounds);
  SCOPED_TRACE(std::string(what) + " at " + Describe(bounds));
  EXPECT_GE(bounds.left, 0);
  EXPECT_GE(bounds.top, 0);
  EXPECT_LE(bounds.right, ScreenWidth);
  EXPECT_LE(bounds.bottom, ScreenHeight);
  POINT middle = {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  EXPECT_EQ(WindowFromPoint(middle), control) << "a click at its middle reaches another window";
}

class DisplayScaling : public testing::Test {
 protected:
  void SetUp() override {
    // This process sees the screen's own pixels, whatever the wizard declares.
    SetProcessDPIAware();
    FDpi = SystemDpi();
    int expected = EnvironmentNumber("K3307_EXPECTED_DPI");
    if (expected == 0) GTEST_SKIP() << "run by at-display-scaling.sh, which sets the display's DPI";
    ASSERT_EQ(FDpi, expected) << "the prefix's LogPixels did not reach the display";
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), ScreenWidth);
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), ScreenHeight);
  }

  void CheckPage(WizardProcess& wizard, WizardPage page, const std::vector<PlacedControl>& placed) {
    SCOPED_TRACE(std::string("the ") + PageName(page) + " page at " + std::to_string(FDpi) + " DPI");
    ASSERT_TRUE(wizard.WaitForPage(page)) << "on screen: " << PageName(wizard.Page());
    wizard.Settle();
    RECT form = {};
    GetWindowRect(wizard.Form(), &form);
    EXPECT_TRUE(form.left == 0 && form.top == 0 && form.right == ScreenWidth && form.bottom == ScreenHeight)
        << "the form stands at " << Describe(form) << ", not over the whole screen";

    std::vector<HWND> buttons = wizard.VisibleButtons();
    ASSERT_EQ(buttons.size(), placed.size());
    std::vector<RECT> bounds;
    for (HWND button : buttons) {
      RECT r = {};
      GetWindowRect(button, &r);
      bounds.push_back(r);
      ExpectOnScreenAndClickable(button, "a button");
    }
    std::sort(bounds.begin(), bounds.end(), [](const RECT& a, const RECT& b) { return a.left < b.left; });
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(bounds[i].left, placed[i].Left) << "button " << i << " at " << Describe(bounds[i]);
      EXPECT_EQ(bounds[i].right - bounds[i].left, placed[i].Width) << "button " << i;
      if (placed[i].Top >= 0) {
        EXPECT_EQ(bounds[i].top, placed[i].Top) << "button " << i;
      }
    }
    if (page == WizardPage::Password) ExpectOnScreenAndClickable(wizard.PasswordBox(), "the password box");
    SavePicture(PageName(page));
  }

  void SavePicture(const std::string& page) {
    std::wstring folder = EnvironmentText(L"K3307_DISPLAY_PICTURES");
    if (folder.empty()) return;
    Sleep(1500);  // the pictures and glowing captions are painted after the page shows
    std::wstring path = folder + L"\\" + std::to_wstring(FDpi) + L"-" + std::wstring(page.begin(), page.end()) + L".bmp";
    EXPECT_TRUE(SaveScreen(path));
  }

  int FDpi = 0;
};

// Welcome, the password page, setup complete, then (the PC taken off Wi-Fi, the icon
// clicked) the Connecting Spot page.
TEST_F(DisplayScaling, TheFormCoversTheScreenWithEveryPageInReach) {
  StagedFolder folder;
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  EXPECT_EQ(WindowAwareness(wizard.Form()), PerMonitorAware)
      << "the platform does not report the form as aware of each monitor's scaling";

  CheckPage(wizard, WizardPage::Welcome, WelcomeButtons);
  wizard.Click(wizard.RightmostButton());
  CheckPage(wizard, WizardPage::Password, PasswordButtons);
  wizard.Type(L"correct horse");
  wizard.Click(wizard.RightmostButton());
  CheckPage(wizard, WizardPage::Done, DoneButtons);
  WriteWlanScenario(folder, ConnectedScenario(""));
  wizard.Icon(WM_LBUTTONDOWN);
  CheckPage(wizard, WizardPage::Spot, SpotButtons);
  EXPECT_TRUE(wizard.Quit());
}

}  // namespace
