// The wizard as a process, driven as the platform would: its staged folder with the
// scripted WLAN service, the simulated tablet and the board stand-in; its buttons clicked
// with mouse messages, the password typed, timers and the icon's callback posted, board
// events broadcast. What is checked is what the user and the tablet see: the page on
// screen, "ConnectInfo.ini" beside the program and on the tablet, "ApHost.ini" and the
// debugger lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"
#include "tests/app/NotificationArea.h"
#include "tests/app/RemoteDesktopFile.h"
#include "tests/app/WizardProcess.h"
#include "common/UniqueHandle.h"
#include "tests/support/DebuggedProcess.h"
#include "tests/support/ImmutableFile.h"
#include "tests/support/StagedFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/Windows.h"

namespace k3307::test {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr wchar_t SoftApName[] = L"K3307-NO-CONNECT";
constexpr char Home[] = "HomeNetwork";
constexpr wchar_t HomeW[] = L"HomeNetwork";
constexpr wchar_t TutorialArguments[] = L"\"C:\\Program Files (x86)\\TAVI\\TAVI_Tutorial\\index.hta\"";

bool IsSoftApPassword(const std::wstring& text) {
  return std::regex_match(ToUtf8(text), std::regex("P[0-9]{10}"));
}

std::string Narrow(const std::wstring& text) { return ToUtf8(text); }

// Closes a message box of that process when one appears in time; its text, or empty. A box
// is taken once its text is there: a box just made has none yet.
std::wstring CloseMessageBoxOf(DWORD processId, DWORD milliseconds) {
  std::wstring text;
  WaitUntil(
      [&] {
        for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
             box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
          DWORD owner = 0;
          GetWindowThreadProcessId(box, &owner);
          if (owner != processId) continue;
          wchar_t message[512] = {};
          GetDlgItemTextW(box, 0xFFFF, message, 512);
          if (!message[0]) continue;
          text = message;
          PostMessageW(box, WM_COMMAND, IDOK, 0);
          return true;
        }
        return false;
      },
      milliseconds);
  return text;
}

// The message box that this process shows, once it is there; nullptr when none came in time.
HWND MessageBoxOf(DWORD processId, DWORD milliseconds) {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
             box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
          DWORD owner = 0;
          GetWindowThreadProcessId(box, &owner);
          if (owner == processId) found = box;
        }
        return found != nullptr;
      },
      milliseconds);
  return found;
}

// Waits until the thread of a message box has handled every message posted to its queue
// so far: a marker posted to the box behind them (the dialog's default button) is read
// back once the box's loop reached it. A sent message would overtake them.
bool HandledSoFar(HWND box) {
  constexpr WPARAM Marker = 4321;
  PostMessageW(box, DM_SETDEFID, Marker, 0);
  return WaitUntil(
      [&] {
        DWORD_PTR id = 0;
        SendMessageTimeoutW(box, DM_GETDEFID, 0, 0, SMTO_BLOCK, 5000, &id);
        return LOWORD(id) == Marker;
      },
      20000);
}

class Wizard : public testing::Test {
 protected:
  explicit Wizard(const std::wstring& subfolders = L"") : folder(subfolders) {}

  std::wstring Info() const { return folder.File(L"ConnectInfo.ini"); }
  std::wstring TabletInfo() const { return folder.File(L"tablet\\ConnectInfo.ini"); }
  std::wstring Main(const wchar_t* key) const { return ReadProfile(Info(), L"Main", key); }
  std::wstring WiFi(const wchar_t* key) const { return ReadProfile(Info(), L"WiFi", key); }
  std::wstring Backup(const wchar_t* key) const { return ReadProfile(Info(), L"WiFi-BAK", key); }
  std::string Bytes() const { return FileExists(Info()) ? ReadFileBytes(Info()) : std::string(); }

  // A file from an earlier run: setup reached, soft access point prepared, and the tablet
  // told about `ssid`.
  void WriteSetUpFile(const std::string& ssid, const std::string& password = "homepass",
                      const std::string& status = "Y") {
    WriteFileBytes(Info(), "[Main]\r\nStatus=" + status +
                               "\r\nSoftAPInfo=Y\r\nSoftAPName=K3307-NO-CONNECT\r\nSoftAPPassword=P0000031337\r\n"
                               "[WiFi]\r\nSSID=" + ssid + "\r\nPassword=" + password + "\r\nKey=RSNA_PSK\r\n");
  }

  // A hidden start's first check on the home network has run (it hides whatever page a
  // test opened before it).
  static bool FirstCheckDone(WizardProcess& wizard) {
    if (!wizard.WaitForLine(Home)) return false;
    wizard.Settle();
    return true;
  }

  // The wizard's password page on the connected network, from the icon, with `text` typed
  // and confirmed: the setup complete page follows.
  void ConfirmFromIcon(WizardProcess& wizard, const std::wstring& text) {
    wizard.Icon(WM_LBUTTONDOWN);
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
    wizard.Type(text);
    ASSERT_TRUE(wizard.Click(L"OK"));
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page());
  }

  // Runs BoardEvent.exe of the staged folder with these arguments.
  void Board(const std::wstring& arguments) {
    DebuggedProcess tool(Quoted(folder.File(L"BoardEvent.exe")) + L" " + arguments, folder.Path());
    ASSERT_TRUE(tool.WaitForExit(20000));
    ASSERT_EQ(tool.ExitCode(), 0u) << "BoardEvent.exe " << Narrow(arguments);
  }

  std::string BoardLog() const {
    return FileExists(folder.File(L"BoardWmi.log")) ? ReadFileBytes(folder.File(L"BoardWmi.log")) : "";
  }

  StagedFolder folder;
};

TEST_F(Wizard, FirstStartPreparesTheSoftApAndShowsTheWelcomePage) {
  DeleteFileW(Info().c_str());
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  EXPECT_TRUE(wizard.WaitForPage(WizardPage::Welcome)) << PageName(wizard.Page());
  EXPECT_EQ(Main(L"SoftAPInfo"), L"Y");
  EXPECT_EQ(Main(L"SoftAPName"), SoftApName);
  std::wstring password = Main(L"SoftAPPassword");
  EXPECT_TRUE(IsSoftApPassword(password)) << Narrow(password);
  EXPECT_NE(ReadProfile(Info(), L"Information", L"SystemPID"), L"") << "GetSystemID recorded the identity";
  EXPECT_EQ(Main(L"Status"), L"") << "nothing is set up yet";
  std::wstring dump = ProfileDump(Info());
  EXPECT_LT(dump.find(L"SoftAPPassword="), dump.find(L"SoftAPInfo=Y")) << "the flag is written last:\n" << Narrow(dump);

  // Ten seconds after the start the access-point host gets the same credentials.
  wizard.Timer(SoftApRefresh);
  EXPECT_EQ(ReadProfile(folder.File(L"ApHost.ini"), L"Info", L"SSID"), SoftApName);
  EXPECT_EQ(ReadProfile(folder.File(L"ApHost.ini"), L"Info", L"Key"), password);
}

// A later start takes the stored password as it is and the name as the wizard's own;
// anything but an exact "Y" in SoftAPInfo makes new credentials.
TEST_F(Wizard, LaterStartsKeepOrRenewTheCredentials) {
  struct Case { const char* label; std::string info; bool kept; } cases[] = {
      {"SoftAPInfo Y, name edited by hand", "Y", true},
      {"SoftAPInfo lower-case y", "y", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFileBytes(Info(), "[Main]\r\nSoftAPInfo=" + c.info +
                               "\r\nSoftAPName=Edited by hand\r\nSoftAPPassword=P0123456789\r\n");
    WizardProcess wizard(folder);
    ASSERT_TRUE(wizard.Ready());
    wizard.Timer(SoftApRefresh);
    std::wstring stored = Main(L"SoftAPPassword");
    EXPECT_EQ(ReadProfile(folder.File(L"ApHost.ini"), L"Info", L"SSID"), SoftApName)
        << Narrow(ProfileDump(folder.File(L"ApHost.ini"))) << wizard.Process().Text();
    EXPECT_EQ(ReadProfile(folder.File(L"ApHost.ini"), L"Info", L"Key"), stored);
    EXPECT_EQ(Main(L"SoftAPInfo"), L"Y");
    if (c.kept) {
      EXPECT_EQ(stored, L"P0123456789");
      EXPECT_EQ(Main(L"SoftAPName"), L"Edited by hand") << "the file is not rewritten";
      EXPECT_EQ(ReadProfile(Info(), L"Information", L"SystemPID"), L"") << "no identity read";
    } else {
      EXPECT_NE(stored, L"P0123456789");
      EXPECT_TRUE(IsSoftApPassword(stored)) << Narrow(stored);
      EXPECT_EQ(Main(L"SoftAPName"), SoftApName);
      EXPECT_NE(ReadProfile(Info(), L"Information", L"SystemPID"), L"");
    }
  }
}

// The main path: Next on a PC on Wi-Fi asks for that network's password; OK hands it to
// the tablet; Done hides the wizard, which then follows the connection quietly.
TEST_F(Wizard, NextWithWiFiAsksForThePasswordAndTheTabletGetsIt) {
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Welcome));
  ASSERT_TRUE(wizard.Click(L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
  EXPECT_EQ(Main(L"Status"), L"Y");
  EXPECT_TRUE(wizard.WaitForLine(Home)) << "the network's name";

  wizard.Type(L"correct horse");
  ASSERT_TRUE(wizard.Click(L"OK"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page());
  EXPECT_EQ(WiFi(L"SSID"), HomeW);
  EXPECT_EQ(WiFi(L"Password"), L"correct horse");
  EXPECT_EQ(WiFi(L"Key"), L"RSNA_PSK");
  EXPECT_EQ(Backup(L"SSID"), L"") << "no backup";
  ASSERT_TRUE(FileExists(TabletInfo()));
  EXPECT_EQ(ReadFileBytes(TabletInfo()), Bytes()) << "the tablet has the same file";

  // Done: hidden, and five seconds later the check finds the same network and stays quiet.
  std::string before = Bytes();
  wizard.NewLines();
  ASSERT_TRUE(wizard.Click(L"Done"));
  EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
  bool rechecked = WaitUntil(
      [&] {
        for (const auto& line : wizard.NewLines())
          if (line.find(Home) != std::string::npos) return true;
        return false;
      },
      15000);
  EXPECT_TRUE(rechecked) << "the background check ran by itself";
  EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
  EXPECT_EQ(Bytes(), before);
}

// A wired address but no Wi-Fi: the Connecting Spot page without a write; its Next makes
// the base PC the tablet's network, keeping the old one as the backup.
TEST_F(Wizard, NextWithAWiredAddressButNoWiFiShowsTheSpotPage) {
  WriteSetUpFile("OldNet", "oldpass", "");
  WriteWlanScenario(folder, ConnectedScenario(""));
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(wizard.Click(L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Spot)) << PageName(wizard.Page());
  EXPECT_EQ(Main(L"Status"), L"Y");
  EXPECT_EQ(WiFi(L"SSID"), L"OldNet") << "[WiFi] untouched";
  EXPECT_EQ(WiFi(L"Password"), L"oldpass");
  EXPECT_EQ(Backup(L"SSID"), L"");

  ASSERT_TRUE(wizard.Click(L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page());
  EXPECT_EQ(WiFi(L"SSID"), SoftApName);
  EXPECT_EQ(WiFi(L"Password"), L"P0000031337");
  EXPECT_EQ(WiFi(L"Key"), L"RSNA_PSK");
  EXPECT_EQ(Backup(L"SSID"), L"OldNet");
  EXPECT_EQ(Backup(L"Password"), L"oldpass");
}

// Whatever the user types reaches the file and the tablet unchanged, and stays so
// through the re-send and through a swap with the backup (the PC leaves Wi-Fi and comes
// back to the same network).
TEST_F(Wizard, PasswordsAreStoredAndSentExactly) {
  struct Case { const char* label; std::wstring password; } cases[] = {
      {"empty", L""},
      {"blanks at both ends", L"  two blanks each side  "},
      {"in quotes", L"\"quoted\""},
      {"63 characters", std::wstring(L"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!")},
      {"64-digit hexadecimal key", L"0123456789abcdef0123456789ABCDEF0123456789abcdef0123456789ABCDEF"},
      {"non-ASCII", L"Gr\u00fc\u00dfe-\u00d1and\u00fa \u00e9t\u00e9"},
  };
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(c.password.size() <= 64, true);
    ConfirmFromIcon(wizard, c.password);
    auto exact = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_EQ(WiFi(L"SSID"), HomeW);
      EXPECT_EQ(WiFi(L"Password"), c.password);
      EXPECT_EQ(ReadProfile(TabletInfo(), L"WiFi", L"Password"), c.password) << "on the tablet";
    };
    exact("confirmed");
    wizard.Timer(Resend);
    exact("re-sent");

    ASSERT_TRUE(wizard.Click(L"Done"));
    WriteWlanScenario(folder, ConnectedScenario(""));
    wizard.Timer(Recheck);
    EXPECT_EQ(WiFi(L"SSID"), SoftApName) << "off Wi-Fi: the soft access point";
    EXPECT_EQ(Backup(L"Password"), c.password) << "kept as the backup";
    WriteWlanScenario(folder, ConnectedScenario(Home));
    wizard.Timer(Recheck);
    EXPECT_EQ(wizard.Page(), WizardPage::Hidden) << "back on the backed-up network: no page";
    EXPECT_EQ(Backup(L"SSID"), SoftApName) << "the sections swapped";
    exact("swapped back");
  }
}

TEST_F(Wizard, CancelFromTheFlowAppliesTheSoftApCancelFromTheIconOnlyNotes) {
  {
    SCOPED_TRACE("from the flow");
    WriteSetUpFile("OldNet", "oldpass", "");
    WizardProcess wizard(folder);
    ASSERT_TRUE(wizard.Ready());
    ASSERT_TRUE(wizard.Click(L"Next"));
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
    ASSERT_TRUE(wizard.Click(L"Cancel"));
    EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
    EXPECT_EQ(WiFi(L"SSID"), SoftApName);
    EXPECT_EQ(WiFi(L"Password"), L"P0000031337");
    EXPECT_EQ(WiFi(L"Key"), L"RSNA_PSK");
    EXPECT_EQ(WiFi(L"SSID-NOUSING"), HomeW);
    EXPECT_EQ(Backup(L"SSID"), L"OldNet");
    // The declined network stays declined: the checks keep quiet while the PC is on it.
    std::string before = Bytes();
    wizard.Timer(Recheck);
    EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
    EXPECT_EQ(Bytes(), before);
  }
  {
    SCOPED_TRACE("from the icon");
    WriteSetUpFile(Home);
    WizardProcess wizard(folder);
    ASSERT_TRUE(wizard.Ready());
    ASSERT_TRUE(FirstCheckDone(wizard));
    wizard.Icon(WM_LBUTTONDOWN);
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
    std::wstring before = ProfileDump(Info());
    ASSERT_TRUE(wizard.Click(L"Cancel"));
    EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
    std::wstring expected = before;
    expected.insert(expected.find(L"Key=RSNA_PSK\n", expected.find(L"[WiFi]")) + 13, L"SSID-NOUSING=HomeNetwork\n");
    EXPECT_EQ(ProfileDump(Info()), expected) << "only SSID-NOUSING is new";
  }
}

// While hidden, the check follows the PC's network: the known one is quiet, an unknown one
// asks for its password.
TEST_F(Wizard, HiddenChecksFollowTheNetwork) {
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  std::string before = Bytes();
  wizard.Timer(Recheck);
  EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
  EXPECT_EQ(Bytes(), before) << "same network: quiet";

  WriteWlanScenario(folder, ConnectedScenario("OfficeNet", 4));
  wizard.Timer(Recheck);
  EXPECT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
  EXPECT_TRUE(wizard.WaitForLine("OfficeNet"));
  EXPECT_EQ(Bytes(), before) << "nothing written before the user answers";
  wizard.Type(L"office");
  ASSERT_TRUE(wizard.Click(L"OK"));
  EXPECT_EQ(WiFi(L"SSID"), L"OfficeNet");
  EXPECT_EQ(WiFi(L"Key"), L"WPA_PSK");
  EXPECT_EQ(WiFi(L"Password"), L"office");
}

TEST_F(Wizard, TheIconAndSecondStarts) {
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  wizard.Icon(WM_RBUTTONDOWN);
  wizard.Icon(WM_RBUTTONUP);
  EXPECT_EQ(wizard.Page(), WizardPage::Hidden) << "right click: nothing";

  wizard.Icon(WM_LBUTTONDOWN);
  EXPECT_TRUE(wizard.WaitForPage(WizardPage::Password)) << "left click: " << PageName(wizard.Page());
  ASSERT_TRUE(wizard.Click(L"Cancel"));
  ASSERT_EQ(wizard.Page(), WizardPage::Hidden);

  EXPECT_EQ(wizard.SecondStart(L"-setting"), 0);
  EXPECT_TRUE(wizard.WaitForPage(WizardPage::Password)) << "-setting: " << PageName(wizard.Page());

  EXPECT_EQ(wizard.SecondStart(L"-q"), 0);
  ASSERT_TRUE(wizard.Process().WaitForExit(20000)) << "-q on the password page ends the wizard";
  EXPECT_EQ(wizard.Process().ExitCode(), 0u);
}

// Enter in the password box confirms, Esc declines, Tab walks the box and the buttons.
TEST_F(Wizard, KeysOnThePasswordPage) {
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  wizard.Icon(WM_LBUTTONDOWN);
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password));
  HWND box = wizard.PasswordBox();
  ASSERT_NE(box, nullptr);

  GUITHREADINFO gui = {};
  gui.cbSize = sizeof gui;
  DWORD thread = GetWindowThreadProcessId(wizard.Form(), nullptr);
  auto focus = [&] {
    GetGUIThreadInfo(thread, &gui);
    return gui.hwndFocus;
  };
  HWND ok = wizard.VisibleButton(L"OK");
  HWND cancel = wizard.VisibleButton(L"Cancel");
  std::vector<HWND> walk;
  HWND at = box;
  for (int step = 0; step < 3; ++step) {
    wizard.Key(at, VK_TAB, L'\t');
    at = focus();
    walk.push_back(at);
  }
  EXPECT_THAT(walk, testing::UnorderedElementsAre(ok, cancel, box)) << "Tab visits the box and both buttons";

  for (HWND focused : {box, ok, cancel}) {
    wizard.Icon(WM_LBUTTONDOWN);
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password));
    wizard.Key(focused, VK_ESCAPE, 0x1B);
    EXPECT_EQ(wizard.Page(), WizardPage::Hidden) << "Esc declines, focus on " << (focused == box ? "the box" : "a button");
  }
  EXPECT_EQ(WiFi(L"SSID-NOUSING"), HomeW);

  wizard.Icon(WM_LBUTTONDOWN);
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password));
  wizard.Type(L"entered");
  wizard.Key(box, VK_RETURN, L'\r');
  EXPECT_EQ(wizard.Page(), WizardPage::Done) << "Enter confirms";
  EXPECT_EQ(WiFi(L"Password"), L"entered");
}

TEST_F(Wizard, BoardEventsAndTheDisplay) {
  RemoteDesktopFile remoteDesktop;
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  // The refresh ten seconds after the start arms the re-send for three minutes later;
  // it runs first, so the board event's shorter wait is the one in force.
  wizard.Timer(SoftApRefresh);
  std::string before = Bytes();

  struct Case { const wchar_t* arguments; const char* line; bool asksStatus; } cases[] = {
      {L"-status 0 0xB3", "[K3307] Linkwright got notify. (0xb3)", true},
      {L"0xB2", "[K3307] Linkwright got notify. (0xb2)", false},
      {L"0xB4", "[K3307] Linkwright got notify. (0xb4)", false},
      {L"0xB5", "[K3307] Linkwright got notify. (0xb5)", false},
      {L"-status 1 0xB3", "[K3307] Linkwright got notify. (0xb3)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.arguments));
    std::size_t asked = BoardLog().size();
    wizard.NewLines();
    Board(c.arguments);
    EXPECT_TRUE(WaitUntil(
        [&] {
          for (const auto& line : wizard.NewLines())
            if (line.find(c.line) != std::string::npos) return true;
          return false;
        },
        10000));
    wizard.Settle();
    EXPECT_EQ(BoardLog().substr(asked).find("TvWMI_GetDeviceStatus") != std::string::npos, c.asksStatus);
    EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
  }
  // Ten seconds after the last 0xB3 the tablet gets [WiFi] again, then the server's file.
  std::wstring tabletCopy = folder.File(L"tablet\\Info.ini");
  EXPECT_TRUE(WaitUntil([&] { return FileExists(tabletCopy); }, 20000))
      << "the re-send after 0xB3; debugger lines:\n" << wizard.Process().Text();
  if (FileExists(tabletCopy)) {
    EXPECT_EQ(ReadFileBytes(tabletCopy), ReadFileBytes(RemoteDesktopFile::File()));
  }
  EXPECT_EQ(Bytes(), before) << "re-sent unchanged";

  // The hidden wizard checks the network every five seconds: one check now puts the next
  // a whole interval away, so a slow run does not catch it between the display's lines.
  wizard.Timer(Recheck);
  wizard.NewLines();
  wizard.DisplayPower(0);
  wizard.DisplayPower(1);
  std::vector<std::string> lines = wizard.NewLines();
  EXPECT_THAT(lines, testing::ElementsAre(HasSubstr("[K3307] Display off"), HasSubstr("[K3307] Display on")))
      << "the two lines, nothing else";
  EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
  EXPECT_EQ(Bytes(), before);
}

// The icon as the shell holds it: the tablet's state in its picture, back when the
// taskbar is re-created, gone when the wizard ends.
TEST_F(Wizard, TheNotificationIcon) {
  namespace area = notification_area;
  constexpr UINT IconId = 1;
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  HWND form = wizard.Form();
  ASSERT_TRUE(area::HasIcon(form, IconId));

  area::BringIntoView();
  std::vector<std::uint32_t> on = area::SettledIconPixels();
  ASSERT_FALSE(on.empty()) << "the icon on screen";
  auto tabletStatus = [&](const wchar_t* arguments) {
    wizard.NewLines();
    Board(arguments);
    EXPECT_TRUE(WaitUntil(
        [&] {
          for (const auto& line : wizard.NewLines())
            if (line.find("(0xb3)") != std::string::npos) return true;
          return false;
        },
        10000));
    wizard.Settle();
  };
  tabletStatus(L"-status 0 0xB3");
  EXPECT_TRUE(WaitUntil([&] { return !area::SamePicture(area::IconPixels(), on); }, 10000)) << "the tablet-off picture";
  tabletStatus(L"-status 1 0xB3");
  EXPECT_TRUE(WaitUntil([&] { return area::SamePicture(area::IconPixels(), on); }, 10000)) << "the tablet-on picture again";

  // A restarted shell knows no icons until their programs add them again.
  area::ForgetIcon(form, IconId);
  ASSERT_FALSE(area::HasIcon(form, IconId));
  area::AnnounceNewTaskbar();
  wizard.Settle();
  EXPECT_TRUE(area::HasIcon(form, IconId)) << "added again for the new taskbar";
  // A taskbar announced while the icon stands: the add fails, and the icon is still the
  // wizard's to remove at the end.
  area::AnnounceNewTaskbar();
  wizard.Settle();
  EXPECT_TRUE(area::HasIcon(form, IconId));

  // The end request ends the process at once; the shell must not keep a dead icon.
  area::ShellRequests shell;
  ASSERT_TRUE(wizard.Quit());
  EXPECT_FALSE(area::HasIcon(form, IconId));
  bool removed = false;
  for (const auto& request : shell.Received())
    removed |= request.message == NIM_DELETE && request.owner == form && request.id == IconId;
  EXPECT_TRUE(removed) << "the wizard removed its icon itself";
}

// A stand-in for one of the prefix's own programs: the shell finds a program named
// without a path in the system folder first, where Wine keeps its built-in ones, so the
// stand-in takes that place and is loaded in preference to the built-in; both are put
// back at the end.
class SystemProgramStandIn {
 public:
  explicit SystemProgramStandIn(const std::wstring& name) : FName(name) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    FFolder = system;
    FOriginal = ReadFileBytes(Path());
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, OverridesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)) return;
    const wchar_t native[] = L"native";
    RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(native), sizeof native);
    RegCloseKey(key);
  }
  ~SystemProgramStandIn() {
    WriteFileBytes(Path(), FOriginal);
    DeleteFileW(Recorded().c_str());
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, OverridesKey, 0, KEY_SET_VALUE, &key)) return;
    RegDeleteValueW(key, FName.c_str());
    RegCloseKey(key);
  }
  std::wstring Path() const { return FFolder + L"\\" + FName; }
  // Where the recorder writes the arguments it was started with.
  std::wstring Recorded() const { return FFolder + L"\\" + FName.substr(0, FName.rfind(L'.')) + L"-arguments.txt"; }

 private:
  static constexpr wchar_t OverridesKey[] = L"Software\\Wine\\DllOverrides";
  std::wstring FName;
  std::wstring FFolder;
  std::string FOriginal;
};

// Wine prefers its own copy of a system library to one beside the program; for one
// program of the prefix, while this lives, the one beside it goes first.
class NativeLibraryFirst {
 public:
  NativeLibraryFirst(const std::wstring& program, const wchar_t* library)
      : FKey(L"Software\\Wine\\AppDefaults\\" + program + L"\\DllOverrides"), FLibrary(library) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, FKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)) return;
    const wchar_t order[] = L"native,builtin";
    RegSetValueExW(key, library, 0, REG_SZ, reinterpret_cast<const BYTE*>(order), sizeof order);
    RegCloseKey(key);
  }
  ~NativeLibraryFirst() { RegDeleteKeyValueW(HKEY_CURRENT_USER, FKey.c_str(), FLibrary); }
  NativeLibraryFirst(const NativeLibraryFirst&) = delete;
  NativeLibraryFirst& operator=(const NativeLibraryFirst&) = delete;

 private:
  std::wstring FKey;
  const wchar_t* FLibrary;
};

// When the platform's generator fails, no empty password is applied, written or sent:
// the generator is asked again each time the password is needed.
TEST_F(Wizard, AFailingGeneratorGivesNoEmptySoftApPassword) {
  ASSERT_TRUE(CopyFileW((ProgramDirectory() + L"\\app-fakes\\bcrypt\\bcrypt.dll").c_str(),
                        folder.File(L"bcrypt.dll").c_str(), FALSE));
  auto hostValue = [&](const wchar_t* key) {
    wchar_t value[256] = {};
    GetPrivateProfileStringW(L"Info", key, L"(absent)", value, 256, folder.File(L"ApHost.ini").c_str());
    return std::wstring(value);
  };
  DeleteFileW(Info().c_str());
  WriteWlanScenario(folder, ConnectedScenario(""));
  // The start's draw and the refresh's fail; the third succeeds.
  NativeLibraryFirst nativeRandom(L"builder.exe", L"bcrypt");
  SetEnvironmentVariableW(L"K3307_RANDOM_FAILURES", L"2");
  WizardProcess wizard(folder);
  SetEnvironmentVariableW(L"K3307_RANDOM_FAILURES", nullptr);
  ASSERT_TRUE(wizard.Ready());
  EXPECT_TRUE(wizard.WaitForLine("BCryptGenRandom failed (0xc0000001)"));
  EXPECT_EQ(Main(L"SoftAPInfo"), L"");
  EXPECT_EQ(Main(L"SoftAPPassword"), L"");

  wizard.Timer(SoftApRefresh);
  EXPECT_TRUE(wizard.WaitForLine("soft AP left alone: it has no password"));
  EXPECT_EQ(hostValue(L"Key"), L"(absent)") << "the host is given no empty password";

  ASSERT_TRUE(wizard.Click(L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Spot)) << PageName(wizard.Page());
  ASSERT_TRUE(wizard.Click(L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page());
  std::wstring password = Main(L"SoftAPPassword");
  EXPECT_TRUE(IsSoftApPassword(password)) << Narrow(password);
  EXPECT_EQ(Main(L"SoftAPInfo"), L"Y");
  EXPECT_EQ(WiFi(L"SSID"), SoftApName);
  EXPECT_EQ(WiFi(L"Password"), password);
  EXPECT_EQ(ReadProfile(TabletInfo(), L"WiFi", L"Password"), password) << "the tablet's copy";
}

// A shell that is not ready yet refuses the icon (a start from the Run value at logon):
// it is tried again until the shell takes it.
TEST_F(Wizard, TheIconIsAddedOnceTheShellTakesIt) {
  namespace area = notification_area;
  WriteSetUpFile(Home);
  area::ShellRequests shell(3);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  EXPECT_TRUE(WaitUntil([&] { return area::HasIcon(wizard.Form(), 1); }, 20000)) << "the icon after three refusals";
  int adds = 0;
  for (const auto& request : shell.Received()) adds += request.message == NIM_ADD && request.owner == wizard.Form();
  EXPECT_GE(adds, 4);
}

// A page picture that cannot be read stops the creation half way, after the icon was
// added. What the user and the board ask for while the message shows must not reach
// pages that do not exist; the icon goes with the failed start, which ends with 0.
TEST_F(Wizard, AFailedStartShowsItsMessageAndEndsWithoutItsIcon) {
  namespace area = notification_area;
  WriteSetUpFile(Home);
  ASSERT_TRUE(DeleteFileW(folder.File(L"resource\\tavi_omni_oobe_1_bg.png").c_str()));
  DebuggedProcess wizard(Quoted(folder.Builder()), folder.Path());
  HWND form = WaitForWindow(L"K3307MainForm", 30000);
  ASSERT_NE(form, nullptr) << wizard.Text();
  HWND box = MessageBoxOf(wizard.ProcessId(), 30000);
  ASSERT_NE(box, nullptr) << "the message of the failed start";
  EXPECT_FALSE(area::HasIcon(form, 1)) << "no icon that leads nowhere";

  PostMessageW(form, WM_USER + 100, 1, WM_LBUTTONDOWN);
  PostMessageW(form, RegisterWindowMessageW(L"WM_TAVI_BROADCAST_MESSAGE"), 0, 0xB3);
  PostMessageW(form, RegisterWindowMessageW(L"K3307 Linkwright Message"), 1, 0);
  DebuggedProcess second(Quoted(folder.Builder()) + L" -setting", folder.Path());
  EXPECT_TRUE(second.WaitForExit(30000));
  // A handler that reached a missing page would have faulted by the time the box's loop
  // has passed every message above.
  EXPECT_TRUE(HandledSoFar(box)) << wizard.Text();
  EXPECT_FALSE(wizard.Exited()) << "the message still shows";
  EXPECT_THAT(wizard.Text(), Not(HasSubstr("got notify"))) << "nothing reached the half-made form";

  std::wstring text = CloseMessageBoxOf(wizard.ProcessId(), 5000);
  EXPECT_NE(text.find(L"tavi_omni_oobe_1_bg.png"), std::wstring::npos) << Narrow(text);
  ASSERT_TRUE(wizard.WaitForExit(20000));
  EXPECT_EQ(wizard.ExitCode(), 0u);
}

// What the user and the board ask for while a creation that succeeds is held up (here by
// the bridge's start-up message) waits, and is handled once the form stands: the icon's
// click opens the password page, the board event is heard.
TEST_F(Wizard, RequestsDuringCreationAreHandledOnceTheFormStands) {
  WriteSetUpFile(Home, "homepass", "");
  Board(L"-open 0");
  DebuggedProcess wizard(Quoted(folder.Builder()), folder.Path());
  HWND form = WaitForWindow(L"K3307MainForm", 30000);
  ASSERT_NE(form, nullptr) << wizard.Text();
  HWND box = MessageBoxOf(wizard.ProcessId(), 30000);
  ASSERT_NE(box, nullptr) << "the bridge's start-up message; debugger lines:\n" << wizard.Text();

  PostMessageW(form, WM_USER + 100, 1, WM_LBUTTONDOWN);
  PostMessageW(form, RegisterWindowMessageW(L"WM_TAVI_BROADCAST_MESSAGE"), 0, 0xB3);
  ASSERT_TRUE(HandledSoFar(box));
  EXPECT_THAT(wizard.Text(), Not(HasSubstr("got notify"))) << "kept while the form is made";

  EXPECT_EQ(CloseMessageBoxOf(wizard.ProcessId(), 5000), L"TvWMI_Open Fail !!");
  EXPECT_TRUE(wizard.WaitForLine("[K3307] Linkwright got notify. (0xb3)", 15000));
  bool passwordPage = WaitUntil(
      [&] {
        for (const wchar_t* edit : {L"CImageEditBase", L"TEdit", L"Edit"}) {
          HWND window = FindWindowExW(form, nullptr, edit, nullptr);
          if (window && IsWindowVisible(window)) return true;
        }
        return false;
      },
      15000);
  EXPECT_TRUE(passwordPage) << "the icon's click opened the password page; debugger lines:\n" << wizard.Text();

  DebuggedProcess quit(Quoted(folder.Builder()) + L" -q", folder.Path());
  EXPECT_TRUE(quit.WaitForExit(30000));
  EXPECT_TRUE(wizard.WaitForExit(30000));
}

// A page picture damaged on the disk, behind a sound header, is met as a missing one is:
// at the start, hidden or not, with a message naming the file, and the start ends. Not
// at the first paint, which for a hidden start is whenever the user opens the wizard.
TEST_F(Wizard, ADamagedPagePictureStopsTheStartAsAMissingOneDoes) {
  WriteSetUpFile(Home);
  const std::wstring path = folder.File(L"resource\\tavi_omni_oobe_1_bg.png");
  const std::string picture = ReadFileBytes(path);
  ASSERT_GT(picture.size(), 1000u);
  std::string flipped = picture;
  flipped[picture.size() / 2] ^= 0x10;
  struct Case {
    const char* label;
    std::string bytes;
  };
  for (const Case& c : {Case{"cut short", picture.substr(0, picture.size() - 100)}, Case{"a bit flipped", flipped}}) {
    SCOPED_TRACE(c.label);
    WriteFileBytes(path, c.bytes);
    DebuggedProcess wizard(Quoted(folder.Builder()), folder.Path());
    std::wstring text = CloseMessageBoxOf(wizard.ProcessId(), 30000);
    EXPECT_NE(text.find(L"tavi_omni_oobe_1_bg.png"), std::wstring::npos) << Narrow(text);
    ASSERT_TRUE(wizard.WaitForExit(20000));
    EXPECT_EQ(wizard.ExitCode(), 0u);
    EXPECT_THAT(wizard.Text(), HasSubstr("[K3307] Picture file refused: "));
  }
}

// A network whose name the file cannot hold never matches what is stored: the hidden
// check asks about it once while the PC stays on it, not every five seconds.
TEST_F(Wizard, ANameTheFileCannotHoldIsAskedAboutOncePerConnection) {
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  const std::string broken = "Line\\x0ABreak";
  for (const char* connection : {"first", "second"}) {
    SCOPED_TRACE(connection);
    WriteWlanScenario(folder, ConnectedScenario(broken));
    wizard.NewLines();
    wizard.Timer(Recheck);
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
    EXPECT_TRUE(wizard.WaitForLine("cannot be stored in ConnectInfo.ini (it holds a line break)"));
    ASSERT_TRUE(wizard.Click(L"Cancel"));
    for (int check = 0; check < 3; ++check) {
      wizard.Timer(Recheck);
      EXPECT_EQ(wizard.Page(), WizardPage::Hidden) << "check " << check;
    }
    // Back on the known network: the next connection to the other one asks again.
    WriteWlanScenario(folder, ConnectedScenario(Home));
    wizard.Timer(Recheck);
    EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
  }
}

// How often a fragment shows among the wizard's debugger lines so far.
std::size_t Count(WizardProcess& wizard, const std::string& fragment) {
  std::size_t count = 0;
  for (const auto& line : wizard.Lines()) count += line.find(fragment) != std::string::npos;
  return count;
}

// An answer the file does not take is not shown as stored: the page stays, and the next
// OK stores it. The page is opened for the network already stored, so [WiFi] SSID holds
// the right name all along: only the other values tell.
TEST_F(Wizard, AnAnswerThatWasNotStoredKeepsThePasswordPage) {
  constexpr char NotStored[] = "[K3307] the Wi-Fi values were not stored in ConnectInfo.ini";
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  struct Case {
    const char* label;
    const wchar_t* typed;
    bool readable;
  } cases[] = {
      {"held open by another program: nothing can be read", L"newpass", false},
      {"readable but not writable", L"otherpass", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    wizard.Icon(WM_LBUTTONDOWN);
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password));
    wizard.Type(c.typed);
    std::string before = Bytes();
    {
      UniqueHandle held;
      std::unique_ptr<ImmutableFile> immutable;
      if (c.readable) {
        immutable = std::make_unique<ImmutableFile>(Info());
        ASSERT_TRUE(immutable->Holds()) << immutable->Problem();
      } else {
        held = OwnHandle(CreateFileW(Info().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
      }
      std::size_t told = Count(wizard, NotStored);
      ASSERT_TRUE(wizard.Click(L"OK"));
      EXPECT_TRUE(WaitUntil([&] { return Count(wizard, NotStored) > told; }, 10000));
      EXPECT_EQ(wizard.Page(), WizardPage::Password);
    }
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(FileExists(TabletInfo())) << "the tablet is sent nothing";
    ASSERT_TRUE(wizard.Click(L"OK"));
    EXPECT_EQ(wizard.Page(), WizardPage::Done);
    EXPECT_EQ(WiFi(L"Password"), c.typed);
    ASSERT_TRUE(DeleteFileW(TabletInfo().c_str()));
    ASSERT_TRUE(wizard.Click(L"Done"));
  }
}

// A password with a character that the ANSI file cannot hold would reach the tablet with
// '?' in its place: it is refused on the page, and nothing is written or sent.
TEST_F(Wizard, APasswordTheFileCannotHoldIsRefused) {
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));
  wizard.Icon(WM_LBUTTONDOWN);
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password));
  std::string before = Bytes();
  for (const wchar_t* password : {L"pass\u03A9word", L"\u4E2D\u6587", L"smile\U0001F600"}) {
    SCOPED_TRACE(Narrow(password));
    SendMessageW(wizard.PasswordBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    wizard.Type(password);
    std::size_t told = Count(wizard, "[K3307] refused the password for HomeNetwork");
    ASSERT_TRUE(wizard.Click(L"OK"));
    EXPECT_TRUE(WaitUntil([&] { return Count(wizard, "refused the password for HomeNetwork") > told; }, 10000));
    EXPECT_EQ(wizard.Page(), WizardPage::Password);
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(FileExists(TabletInfo()));
  }
  SendMessageW(wizard.PasswordBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  wizard.Type(L"pass\u00D8word");
  ASSERT_TRUE(wizard.Click(L"OK"));
  EXPECT_EQ(wizard.Page(), WizardPage::Done) << "a character of the code page is taken";
  EXPECT_EQ(ReadProfile(TabletInfo(), L"WiFi", L"Password"), L"pass\u00D8word");
}

// The Connecting Spot page completes setup only once [WiFi] holds the soft access point.
TEST_F(Wizard, TheConnectingSpotPageStaysUntilTheSoftApIsStored) {
  WriteSetUpFile("OldNet", "oldpass", "");
  WriteWlanScenario(folder, ConnectedScenario(""));
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(wizard.Click(L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Spot)) << PageName(wizard.Page());
  std::string before = Bytes();
  {
    ImmutableFile immutable(Info());
    ASSERT_TRUE(immutable.Holds()) << immutable.Problem();
    ASSERT_TRUE(wizard.Click(L"Next"));
    EXPECT_TRUE(wizard.WaitForLine("[K3307] the soft AP's Wi-Fi values were not stored in ConnectInfo.ini"));
    EXPECT_EQ(wizard.Page(), WizardPage::Spot);
  }
  EXPECT_EQ(Bytes(), before);
  ASSERT_TRUE(wizard.Click(L"Next"));
  EXPECT_EQ(wizard.Page(), WizardPage::Done);
  EXPECT_EQ(WiFi(L"SSID"), SoftApName);
  EXPECT_EQ(Backup(L"SSID"), L"OldNet");
}

// The per-user install puts the program under the user's profile, whose name the ANSI
// code page may not spell (the tests run Wine with code page 1252). Everything that is
// read or written by path works there, and the files are byte for byte those of an
// ASCII folder.
class WizardInAnUnusualFolder : public Wizard {
 protected:
  WizardInAnUnusualFolder() : Wizard(L"\u7528\u6237 \u042e\u0440\u0438\u0439's files\\K3307 Linkwright") {}

  struct Sent {
    std::string confirmed, resent, offWiFi, swappedBack;
  };

  // Welcome, password, done, a re-send, and a swap through the soft access point and
  // back; each time the tablet must hold what the program folder holds.
  Sent Walk(const StagedFolder& where) {
    Sent sent;
    std::wstring info = where.File(L"ConnectInfo.ini");
    std::wstring tablet = where.File(L"tablet\\ConnectInfo.ini");
    WriteFileBytes(info, "[Main]\r\nSoftAPInfo=Y\r\nSoftAPName=K3307-NO-CONNECT\r\nSoftAPPassword=P0000031337\r\n");
    WriteWlanScenario(where.Path(), ConnectedScenario(Home));
    WizardProcess wizard(where);
    EXPECT_TRUE(wizard.Ready());
    if (!wizard.Ready()) return sent;
    auto onTablet = [&](std::string& bytes) {
      bytes = FileExists(info) ? ReadFileBytes(info) : "(no file)";
      EXPECT_EQ(FileExists(tablet) ? ReadFileBytes(tablet) : "(none on the tablet)", bytes);
    };
    EXPECT_TRUE(wizard.WaitForPage(WizardPage::Welcome)) << "the skin and the texts; debugger lines:\n"
                                                         << wizard.Process().Text();
    EXPECT_TRUE(wizard.Click(L"Next"));
    EXPECT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
    wizard.Type(L"homepass");
    EXPECT_TRUE(wizard.Click(L"OK"));
    EXPECT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page()) << "\n" << wizard.Process().Text();
    onTablet(sent.confirmed);
    EXPECT_TRUE(wizard.Click(L"Done"));
    wizard.Timer(Resend);
    onTablet(sent.resent);

    WriteWlanScenario(where.Path(), ConnectedScenario(""));
    wizard.Timer(Recheck);
    onTablet(sent.offWiFi);
    WriteWlanScenario(where.Path(), ConnectedScenario(Home));
    wizard.Timer(Recheck);
    onTablet(sent.swappedBack);

    wizard.Timer(SoftApRefresh);
    EXPECT_EQ(ReadProfile(where.File(L"ApHost.ini"), L"Info", L"SSID"), SoftApName) << "the access-point host's file";
    DebuggedProcess board(Quoted(where.File(L"BoardEvent.exe")) + L" 0xB4", where.Path());
    EXPECT_TRUE(board.WaitForExit(20000));
    EXPECT_TRUE(wizard.WaitForLine("(0xb4)"));
    EXPECT_TRUE(FileExists(where.File(L"BoardWmi.log"))) << "the board stand-in's log";
    return sent;
  }
};

TEST_F(WizardInAnUnusualFolder, WalksAsInAnAsciiFolder) {
  ASSERT_FALSE(SpelledExactlyInAnsi(folder.Path())) << "the folder must be one the code page cannot spell";
  Sent unusual = Walk(folder);
  StagedFolder plain;
  Sent ascii = Walk(plain);
  EXPECT_EQ(unusual.confirmed, ascii.confirmed);
  EXPECT_EQ(unusual.resent, ascii.resent);
  EXPECT_EQ(unusual.offWiFi, ascii.offWiFi);
  EXPECT_EQ(unusual.swappedBack, ascii.swappedBack);
  EXPECT_NE(ascii.swappedBack.find("SSID=HomeNetwork"), std::string::npos) << ascii.swappedBack;
}

// The setup complete page's three ways out all hide the wizard.
TEST_F(Wizard, TheWaysOutOfTheDonePage) {
  SystemProgramStandIn tutorialHost(L"mshta.exe");
  std::wstring recorded = tutorialHost.Recorded();
  DeleteFileW(recorded.c_str());
  WriteFileBytes(tutorialHost.Path(), ReadFileBytes(ProgramDirectory() + L"\\app-fakes\\mshta\\mshta.exe"));
  WriteSetUpFile(Home);
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(FirstCheckDone(wizard));

  {
    SCOPED_TRACE("Go To Tutorial");
    ConfirmFromIcon(wizard, L"pw");
    ASSERT_TRUE(wizard.Click(L"Go To Tutorial"));
    EXPECT_TRUE(wizard.WaitForPage(WizardPage::Hidden));
    ASSERT_TRUE(WaitUntil([&] { return FileExists(recorded); }, 10000)) << "the tutorial started";
    EXPECT_EQ(ToWide(ReadFileBytes(recorded)), std::wstring(TutorialArguments));
  }
  {
    SCOPED_TRACE("Go To Tutorial without a program to start");
    DeleteFileW(recorded.c_str());
    WriteFileBytes(tutorialHost.Path(), "not a program");
    ConfirmFromIcon(wizard, L"pw");
    ASSERT_TRUE(wizard.Click(L"Go To Tutorial"));
    // The platform's shell may tell the user itself that the program did not start.
    std::wstring shellMessage = CloseMessageBoxOf(wizard.Process().ProcessId(), 3000);
    if (!shellMessage.empty()) std::printf("the shell said: %s\n", Narrow(shellMessage).c_str());
    EXPECT_TRUE(wizard.WaitForPage(WizardPage::Hidden)) << "hidden all the same";
    EXPECT_FALSE(FileExists(recorded));
  }
  {
    SCOPED_TRACE("Go To Android Setup");
    std::size_t asked = BoardLog().size();
    ConfirmFromIcon(wizard, L"pw");
    ASSERT_TRUE(wizard.Click(L"Go To Android Setup"));
    EXPECT_TRUE(wizard.WaitForPage(WizardPage::Hidden));
    EXPECT_THAT(BoardLog().substr(asked), HasSubstr("TvWMI_DeviceControl")) << "the board asked to switch";
  }
}

}  // namespace
}  // namespace k3307::test
