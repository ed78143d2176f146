// The wizard as a screen reader meets it: the staged builder.exe read from outside the
// process through the platform's accessibility interface, page by page, in English and
// German, and set up by default actions alone. Each page's tree is printed.
#include <gtest/gtest.h>
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/TextConversion.h"
#include "tests/app/ScreenReader.h"
#include "tests/app/WizardProcess.h"
#include "tests/support/StagedFolder.h"
#include "tests/support/Windows.h"

namespace k3307::test {
namespace {

// A network name with an ampersand: read as it is, never as an accelerator mark.
constexpr wchar_t Home[] = L"AT&T Home";
constexpr wchar_t Typed[] = L"read aloud";
// A password with a character that the ANSI code page (1252 here) cannot spell.
constexpr wchar_t Unstorable[] = L"\u03A9mega";
constexpr wchar_t PasswordRefused[] =
    L"This password contains characters that cannot be used. Please re-enter the password for the current Wi-Fi "
    L"network.";

struct Language {
  const char* label;
  // The language library's setting in the program folder; none: the prefix's, English.
  const char* setting;
  std::map<std::wstring, std::wstring> texts;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.label; }

const Language English = {"English", nullptr, {}};
const Language German = {
    "German",
    "de",
    {
        {L"Welcome", L"Willkommen"},
        {L"Welcome to TAVI Pivotra Omni setup.", L"Willkommen beim Setup von TAVI Pivotra Omni."},
        {L"Please take a few minutes to set up the wireless connection between the Tablet and Desktop Base Station.",
         L"Bitte nehmen Sie sich einige Minuten Zeit, um die drahtlose Verbindung zwischen dem Tablet und der "
         L"Desktop-Basisstation einzurichten."},
        {L"Next", L"Weiter"},
        {L"Wi-Fi Connection not found", L"Keine WLAN-Verbindung gefunden"},
        {L"To use Windows 8 Remote Desktop, please connect the PC Station and Tablet to the same Wi-Fi router.",
         L"Um Windows 8 Remotedesktop zu verwenden, verbinden Sie die PC-Station und das Tablet bitte mit demselben "
         L"WLAN-Router."},
        {L"Setup Is complete!", L"Die Einrichtung ist abgeschlossen!"},
        {L"TAVI Pivotra Omni setup complete! Discover more about what TAVI Pivotra Omni can do in the Tutorial app.",
         L"Die Einrichtung von TAVI Pivotra Omni ist abgeschlossen! Erfahren Sie in der Tutorial-App, was TAVI "
         L"Pivotra Omni noch alles kann."},
        {L"Done", L"Fertig"},
        {L"Go To Tutorial", L"Zum Tutorial"},
        {L"Go To Android Setup", L"Zur Android-Einrichtung"},
        {L"Setting Up Windows 8 Remote Desktop", L"Windows 8 Remotedesktop wird eingerichtet"},
        {L"Please re-enter the password for the current Wi-Fi network.",
         L"Bitte geben Sie das Kennwort f\u00FCr das aktuelle WLAN-Netzwerk erneut ein."},
        {PasswordRefused,
         L"Dieses Kennwort enth\u00E4lt Zeichen, die nicht verwendet werden k\u00F6nnen. Bitte geben Sie das "
         L"Kennwort f\u00FCr das aktuelle WLAN-Netzwerk erneut ein."},
        {L"Network", L"Netzwerk"},
        {L"Password", L"Kennwort"},
        {L"OK", L"OK"},
        {L"Cancel", L"Abbrechen"},
    }};

// What a page should read as, below the form: role and English text (or the text itself,
// such as the network's name, when Literal).
struct Element {
  long Role;
  const wchar_t* Text;
  bool Literal = false;
};
using Page = std::vector<Element>;

const Page WelcomePage = {
    {ROLE_SYSTEM_STATICTEXT, L"Welcome"},
    {ROLE_SYSTEM_STATICTEXT, L"Welcome to TAVI Pivotra Omni setup."},
    {ROLE_SYSTEM_STATICTEXT,
     L"Please take a few minutes to set up the wireless connection between the Tablet and Desktop Base Station."},
    {ROLE_SYSTEM_PUSHBUTTON, L"Next"},
};
// Rows top to bottom, each row left to right: the network's caption and name share one
// row, the password's caption and box another, Cancel stands left of OK.
const Page PasswordPage = {
    {ROLE_SYSTEM_STATICTEXT, L"Setting Up Windows 8 Remote Desktop"},
    {ROLE_SYSTEM_STATICTEXT, L"Please re-enter the password for the current Wi-Fi network."},
    {ROLE_SYSTEM_STATICTEXT, L"Network"},
    {ROLE_SYSTEM_STATICTEXT, Home, true},
    {ROLE_SYSTEM_STATICTEXT, L"Password"},
    {ROLE_SYSTEM_TEXT, L"Password"},
    {ROLE_SYSTEM_PUSHBUTTON, L"Cancel"},
    {ROLE_SYSTEM_PUSHBUTTON, L"OK"},
};
// After a password the file cannot hold: the page says so in its own words.
Page RefusedPasswordPage() {
  Page page = PasswordPage;
  page[1].Text = PasswordRefused;
  return page;
}
const Page DonePage = {
    {ROLE_SYSTEM_STATICTEXT, L"Setup Is complete!"},
    {ROLE_SYSTEM_STATICTEXT,
     L"TAVI Pivotra Omni setup complete! Discover more about what TAVI Pivotra Omni can do in the Tutorial app."},
    {ROLE_SYSTEM_PUSHBUTTON, L"Go To Tutorial"},
    {ROLE_SYSTEM_PUSHBUTTON, L"Go To Android Setup"},
    {ROLE_SYSTEM_PUSHBUTTON, L"Done"},
};
const Page SpotPage = {
    {ROLE_SYSTEM_STATICTEXT, L"Wi-Fi Connection not found"},
    {ROLE_SYSTEM_STATICTEXT,
     L"To use Windows 8 Remote Desktop, please connect the PC Station and Tablet to the same Wi-Fi router."},
    {ROLE_SYSTEM_PUSHBUTTON, L"Next"},
};

class WizardForAScreenReader : public testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    if (GetParam().setting)
      WriteFileBytes(folder.File(L"TvMultiLang.ini"),
                     std::string("[Settings]\r\nLanguage=") + GetParam().setting + "\r\n");
  }

  std::wstring Shown(const std::wstring& english) const {
    auto found = GetParam().texts.find(english);
    return found == GetParam().texts.end() ? english : found->second;
  }

  // The form's tree, printed; checked against `page`: exactly its elements in its order
  // (nothing of the other pages), each in a state a reader can use.
  std::vector<AccessibleNode> ExpectPage(WizardProcess& wizard, const char* name, const Page& page) {
    std::vector<AccessibleNode> nodes = reader.Read(wizard.Form());
    std::printf("%s, %s page:\n%s", GetParam().label, name, ScreenReader::Dump(nodes).c_str());
    SCOPED_TRACE(name);
    EXPECT_FALSE(nodes.empty()) << "the form answers no accessible object";
    if (nodes.empty()) return nodes;
    EXPECT_EQ(nodes[0].Role, ROLE_SYSTEM_CLIENT);
    EXPECT_EQ(nodes[0].Name, Shown(page.front().Text)) << "the form is named by the page's title";
    std::vector<std::pair<long, std::wstring>> read, expected;
    for (std::size_t index = 1; index < nodes.size(); ++index) read.emplace_back(nodes[index].Role, nodes[index].Name);
    for (const Element& element : page)
      expected.emplace_back(element.Role, element.Literal ? std::wstring(element.Text) : Shown(element.Text));
    EXPECT_EQ(read, expected);
    for (std::size_t index = 1; index < nodes.size(); ++index) ExpectUsable(nodes[index]);
    return nodes;
  }

  static void ExpectUsable(const AccessibleNode& node) {
    SCOPED_TRACE(ScreenReader::Describe(node));
    EXPECT_EQ(node.State & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE), 0);
    switch (node.Role) {
      case ROLE_SYSTEM_STATICTEXT:
        EXPECT_NE(node.State & STATE_SYSTEM_READONLY, 0);
        break;
      case ROLE_SYSTEM_PUSHBUTTON:
        EXPECT_NE(node.State & STATE_SYSTEM_FOCUSABLE, 0);
        EXPECT_FALSE(ScreenReader::DefaultAction(node).empty());
        break;
      case ROLE_SYSTEM_TEXT:
        EXPECT_EQ(node.State & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_PROTECTED),
                  STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_PROTECTED);
        break;
      default:
        ADD_FAILURE() << "no element of this role is expected";
    }
  }

  // The element with this role and English text on the page just read.
  const AccessibleNode* Find(const std::vector<AccessibleNode>& nodes, long role, const wchar_t* english) const {
    for (const AccessibleNode& node : nodes)
      if (node.Role == role && node.Name == Shown(english)) return &node;
    ADD_FAILURE() << "no element named " << ToUtf8(Shown(english));
    return nullptr;
  }

  // A button's default action, as a reader's "press" command gives it.
  void Press(WizardProcess& wizard, const std::vector<AccessibleNode>& nodes, const wchar_t* english) {
    const AccessibleNode* button = Find(nodes, ROLE_SYSTEM_PUSHBUTTON, english);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(ScreenReader::DoDefaultAction(*button), S_OK) << ToUtf8(Shown(english));
    wizard.Settle();
  }

  StagedFolder folder;
  ScreenReader reader;
};

// Welcome, Next; the password page, the password typed into the box's window, OK; setup
// complete, Done: the wizard hides and the tablet has the password.
TEST_P(WizardForAScreenReader, ReadsEveryPageAndSetsUpByDefaultActionsAlone) {
  WriteWlanScenario(folder, ConnectedScenario(ToUtf8(Home)));
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Welcome));
  auto nodes = ExpectPage(wizard, "welcome", WelcomePage);
  ASSERT_NO_FATAL_FAILURE(Press(wizard, nodes, L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());

  nodes = ExpectPage(wizard, "password", PasswordPage);
  const AccessibleNode* box = Find(nodes, ROLE_SYSTEM_TEXT, L"Password");
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box->State & STATE_SYSTEM_FOCUSED, 0) << "the page puts the focus into the box";
  HWND window = ScreenReader::Window(*box);
  ASSERT_EQ(window, wizard.PasswordBox()) << "the box's own window";
  for (const wchar_t* c = Unstorable; *c; ++c) PostMessageW(window, WM_CHAR, *c, 1);
  wizard.Settle();
  ASSERT_NO_FATAL_FAILURE(Press(wizard, nodes, L"OK"));
  EXPECT_EQ(wizard.Page(), WizardPage::Password);
  nodes = ExpectPage(wizard, "password refused", RefusedPasswordPage());
  box = Find(nodes, ROLE_SYSTEM_TEXT, L"Password");
  ASSERT_NE(box, nullptr);
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  for (const wchar_t* c = Typed; *c; ++c) PostMessageW(window, WM_CHAR, *c, 1);
  wizard.Settle();
  std::wstring value;
  EXPECT_EQ(ScreenReader::Value(*box, value), E_ACCESSDENIED) << "a password is never read out";
  EXPECT_EQ(value, L"");
  ASSERT_NO_FATAL_FAILURE(Press(wizard, nodes, L"OK"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page());

  nodes = ExpectPage(wizard, "setup complete", DonePage);
  ASSERT_NO_FATAL_FAILURE(Press(wizard, nodes, L"Done"));
  EXPECT_TRUE(wizard.WaitForPage(WizardPage::Hidden)) << PageName(wizard.Page());
  EXPECT_EQ(ReadProfile(folder.File(L"ConnectInfo.ini"), L"WiFi", L"SSID"), Home);
  EXPECT_EQ(ReadProfile(folder.File(L"ConnectInfo.ini"), L"WiFi", L"Password"), Typed);
  EXPECT_EQ(ReadProfile(folder.File(L"tablet\\ConnectInfo.ini"), L"WiFi", L"Password"), Typed);
}

// Without Wi-Fi, Next leads to the Connecting Spot page, whose Next completes setup.
TEST_P(WizardForAScreenReader, ReadsTheConnectingSpotPage) {
  WriteWlanScenario(folder, ConnectedScenario(""));
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Welcome));
  auto nodes = reader.Read(wizard.Form());
  // The page's texts change without a window of their own: a reader that keeps the tree
  // is told to read the form's children again.
  WinEvents reordered(wizard.Process().ProcessId(), EVENT_OBJECT_REORDER);
  ASSERT_NO_FATAL_FAILURE(Press(wizard, nodes, L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Spot)) << PageName(wizard.Page());
  bool told = WaitUntil(
      [&] {
        for (const WinEvents::Event& event : reordered.Take())
          if (event.Window == wizard.Form() && event.Object == OBJID_CLIENT) return true;
        return false;
      },
      5000);
  EXPECT_TRUE(told) << "no reorder event for the form's client area";
  nodes = ExpectPage(wizard, "Connecting Spot", SpotPage);
  ASSERT_NO_FATAL_FAILURE(Press(wizard, nodes, L"Next"));
  EXPECT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page());
}

INSTANTIATE_TEST_SUITE_P(Languages, WizardForAScreenReader, testing::Values(English, German),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.label); });

// Tab walks the password page's box and buttons; a reader that hooks the focus event
// hears of each stop and reads it.
TEST(WizardFocusForAScreenReader, TabRaisesTheFocusEvent) {
  StagedFolder folder;
  ScreenReader reader;
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(wizard.Click(L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
  WinEvents focus(wizard.Process().ProcessId(), EVENT_OBJECT_FOCUS);
  ASSERT_TRUE(focus.Hooked());

  std::vector<std::wstring> heard;
  HWND at = wizard.PasswordBox();
  for (int step = 0; step < 3; ++step) {
    focus.Take();
    wizard.Key(at, VK_TAB, L'\t');
    std::vector<WinEvents::Event> events;
    ASSERT_TRUE(WaitUntil([&] { return !(events = focus.Take()).empty(); }, 5000))
        << "no focus event after Tab " << step + 1;
    const WinEvents::Event& last = events.back();
    AccessibleNode node;
    ASSERT_TRUE(ScreenReader::FromEvent(last.Window, last.Object, last.Child, node));
    SCOPED_TRACE(ScreenReader::Describe(node));
    EXPECT_NE(node.State & STATE_SYSTEM_FOCUSED, 0);
    heard.push_back(node.Name);
    at = last.Window;
  }
  EXPECT_EQ(heard, (std::vector<std::wstring>{L"OK", L"Cancel", L"Password"}));
}

// A screen reader's first request leaves the user-interface thread in the apartment it has
// had from the start, and the send that follows reaches the tablet from the device link's
// own multithreaded apartment, as without a reader: never from the single-threaded one,
// whose modal loop would let the reader's calls re-enter the form in the middle of it.
TEST(WizardTabletForAScreenReader, ASendAfterAReaderAskedWorksAsWithout) {
  StagedFolder folder;
  WriteWlanScenario(folder, ConnectedScenario("Home"));
  WizardProcess wizard(folder);
  ASSERT_TRUE(wizard.Ready());
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Welcome));
  ScreenReader reader;
  ASSERT_FALSE(reader.Read(wizard.Form()).empty()) << "the reader has asked";
  ASSERT_TRUE(wizard.Click(L"Next"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Password)) << PageName(wizard.Page());
  wizard.Type(L"secret");
  ASSERT_TRUE(wizard.Click(L"OK"));
  ASSERT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page());
  EXPECT_EQ(ReadProfile(folder.File(L"tablet\\ConnectInfo.ini"), L"WiFi", L"Password"), L"secret");
  const std::string journal = ReadFileBytes(folder.File(L"tablet.log"));
  EXPECT_NE(journal.find("apartment=MTA"), std::string::npos) << journal;
  EXPECT_EQ(journal.find("apartment=STA"), std::string::npos) << journal;
}

}  // namespace
}  // namespace k3307::test
