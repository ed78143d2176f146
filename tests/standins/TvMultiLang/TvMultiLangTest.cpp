/*
 * Tests the translation library through its one export, TvTranslateStr, and checks the shipped
 * catalogs against the wizard's texts. A catalog is a UTF-8 file with one text per line, the
 * English wording and its translation parted by a tab. Most tests make a LibraryCopy, which sets
 * up a folder with the DLL, the catalogs and perhaps a settings file, and loads the DLL only when
 * a translation is first asked for. Files therefore have to be in place before that first request,
 * and a new language needs a new copy.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/LibraryBinding.h"
#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/TestPaths.h"

using namespace k3307;

namespace {

using TranslateProc = int(WINAPI*)(const wchar_t*, wchar_t*, int);

// Every text the wizard shows, by its English wording.
const wchar_t* const WizardTexts[] = {
    L"Welcome",
    L"Welcome to TAVI Pivotra Omni setup.",
    L"Please take a few minutes to set up the wireless connection between the Tablet and Desktop Base Station.",
    L"Next",
    L"Wi-Fi Connection not found",
    L"To use Windows 8 Remote Desktop, please connect the PC Station and Tablet to the same Wi-Fi router.",
    L"Setup Is complete!",
    L"TAVI Pivotra Omni setup complete! Discover more about what TAVI Pivotra Omni can do in the Tutorial app.",
    L"Done",
    L"Go To Tutorial",
    L"Go To Android Setup",
    L"Setting Up Windows 8 Remote Desktop",
    L"Please re-enter the password for the current Wi-Fi network.",
    L"This password contains characters that cannot be used. Please re-enter the password for the current Wi-Fi "
    L"network.",
    L"Network",
    L"Password",
    L"OK",
    L"Cancel",
};

const wchar_t* const Catalogs[] = {L"en", L"de", L"zh-Hans"};

// A shipped catalog, read the simple way: English text to translation.
std::map<std::wstring, std::wstring> ReadCatalog(const std::wstring& tag) {
  std::map<std::wstring, std::wstring> texts;
  std::istringstream lines(test::ReadFileBytes(test::StageDirectory() + L"\\TvMultiLang." + tag + L".lang"));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::size_t tab = line.find('\t');
    // The line is split at its first tab and anything without one is passed over. Escapes such as
    // \t stay as written, since nothing here decodes them; a repeated English text keeps its last
    // translation.
    if (tab != std::string::npos) texts[FromUtf8(line.substr(0, tab))] = FromUtf8(line.substr(tab + 1));
  }
  return texts;
}

// A private copy of the library and its catalogs, under a name of its own so that every
// copy is loaded (and reads its settings) afresh.
class LibraryCopy {
 public:
  explicit LibraryCopy(const std::wstring& language) {
    static int copies = 0;
    // The counter gives TvMultiLang1.dll, TvMultiLang2.dll and so on, while the catalogs and the
    // ini file keep their plain names.
    FPath = FDir.File(L"TvMultiLang" + std::to_wstring(++copies) + L".dll");
    CopyFileW((test::StageDirectory() + L"\\TvMultiLang.dll").c_str(), FPath.c_str(), FALSE);
    for (const wchar_t* tag : Catalogs) {
      std::wstring name = std::wstring(L"TvMultiLang.") + tag + L".lang";
      CopyFileW((test::StageDirectory() + L"\\" + name).c_str(), FDir.File(name).c_str(), FALSE);
    }
    // An empty language writes no ini file at all, which is how a test gets the case without a
    // setting. The tag is narrowed character by character, so it has to be plain ASCII.
    if (!language.empty())
      test::WriteFileBytes(FDir.File(L"TvMultiLang.ini"),
                           "[Settings]\r\nLanguage=" + std::string(language.begin(), language.end()) + "\r\n");
  }
  const std::wstring& Path() const { return FPath; }

  // Puts a catalog of the test's own in place of a shipped one, before the first call.
  void WriteCatalog(const std::wstring& tag, const std::string& utf8) {
    test::WriteFileBytes(FDir.File(L"TvMultiLang." + tag + L".lang"), utf8);
  }

  // Loading waits until here so that WriteCatalog can still replace a file after construction.
  // Later calls reuse the same module.
  TranslateProc Translate() {
    if (!FModule) FModule.reset(LoadLibraryW(FPath.c_str()));
    return Resolve<TranslateProc>(FModule.get(), "TvTranslateStr");
  }

  std::wstring Of(const wchar_t* english) {
    // The buffer starts zeroed, so a refused call, which writes nothing, comes back as an empty
    // string and not as garbage.
    wchar_t buffer[1024] = {};
    Translate()(english, buffer, 1024);
    return buffer;
  }

 private:
  test::TempDir FDir;
  std::wstring FPath;
  // Declared last and so destroyed first: the module is let go before FDir, which holds the DLL's
  // file.
  UniqueLibrary FModule;
};

}  // namespace

TEST(TvMultiLang, CatalogsCoverEveryTextTheWizardShows) {
  std::map<std::wstring, std::map<std::wstring, std::wstring>> catalogs;
  for (const wchar_t* tag : Catalogs) catalogs[tag] = ReadCatalog(tag);
  for (const wchar_t* text : WizardTexts) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(std::wstring(text).size()) << " characters");
    // Indexing a map adds an empty entry for a missing key, so a text absent from a catalog fails
    // these checks as an empty translation instead of throwing.
    EXPECT_EQ(catalogs[L"en"][text], text);
    EXPECT_FALSE(catalogs[L"de"][text].empty());
    // Every Chinese text holds Chinese characters.
    const std::wstring& chinese = catalogs[L"zh-Hans"][text];
    bool han = false;
    // U+4E00 to U+9FFF is the block of CJK Unified Ideographs; one such character is enough, so
    // names and Latin words may stay in the text.
    for (wchar_t c : chinese) han = han || (c >= 0x4E00 && c <= 0x9FFF);
    EXPECT_TRUE(han);
  }
  // The lookups above have added any missing text by now, so this comparison catches the opposite
  // fault: entries in a catalog that the wizard does not show.
  for (const wchar_t* tag : Catalogs) EXPECT_EQ(catalogs[tag].size(), std::size(WizardTexts));
}

// A regional tag falls back to its language, as de-AT does to de, and zh-CN leads to the zh-Hans
// catalog. A language without a catalog leaves the English text, as does a text that the chosen
// catalog lacks.
TEST(TvMultiLang, TheSettingChoosesTheCatalog) {
  struct Case {
    const char* label;
    std::wstring language;
    std::wstring next, cancel;
  } cases[] = {
      {"German", L"de", L"Weiter", L"Abbrechen"},
      {"German, regional tag", L"de-AT", L"Weiter", L"Abbrechen"},
      {"Simplified Chinese by region", L"zh-CN", L"\x4E0B\x4E00\x6B65", L"\x53D6\x6D88"},
      {"Simplified Chinese by script", L"zh-Hans", L"\x4E0B\x4E00\x6B65", L"\x53D6\x6D88"},
      {"no catalog", L"fr-FR", L"Next", L"Cancel"},
      {"English", L"en-GB", L"Next", L"Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LibraryCopy library(c.language);
    EXPECT_EQ(library.Of(L"Next"), c.next);
    EXPECT_EQ(library.Of(L"Cancel"), c.cancel);
    EXPECT_EQ(library.Of(L"A text no catalog knows"), L"A text no catalog knows");
  }
}

TEST(TvMultiLang, CopiesWhatFitsAndAnswersTheWholeLength) {
  LibraryCopy library(L"de");
  TranslateProc translate = library.Translate();
  const wchar_t* english = L"Please re-enter the password for the current Wi-Fi network.";
  std::wstring german = L"Bitte geben Sie das Kennwort f\x00FCr das aktuelle WLAN-Netzwerk erneut ein.";

  wchar_t buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  // With a capacity of 10 the library writes nine characters, "Bitte geb", and a terminator at
  // index 9. The answer is still the full German length without terminator, from which a caller
  // can tell that the text was cut.
  EXPECT_EQ(translate(english, buffer, 10), static_cast<int>(german.size()));
  EXPECT_EQ(std::wstring(buffer), german.substr(0, 9));
  // Index 10 is the first character past the stated capacity, and its marker must survive.
  EXPECT_EQ(buffer[10], L'#');

}

// The library is called on one thread with a text and a buffer of at least one character;
// any other call is reported and refused, leaving the buffer alone.
TEST(TvMultiLang, CallsThatBreakTheContractAreRefused) {
  LibraryCopy library(L"de");
  TranslateProc translate = library.Translate();
  wchar_t buffer[16];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  test::DebugCapture capture;
  struct Case {
    const char* label;
    const wchar_t* english;
    wchar_t* buffer;
    int capacity;
  } cases[] = {
      {"no room", L"Next", buffer, 0},
      {"a negative capacity", L"Next", buffer, -5},
      {"no buffer", L"Next", nullptr, 100},
      {"no text", nullptr, buffer, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(translate(c.english, c.buffer, c.capacity), -1);
    EXPECT_EQ(buffer[0], L'#');
  }
  int answer = 0;
  // The refused calls above came from the test's thread, so this one is the second thread to call.
  // Its arguments are valid, which leaves the thread as the only reason to refuse; join makes the
  // answer ready to read.
  std::thread([&] { answer = translate(L"Next", buffer, 16); }).join();
  EXPECT_EQ(answer, -1);
  EXPECT_EQ(buffer[0], L'#');
  std::string text = capture.Text();
  EXPECT_NE(text.find("[TvMultiLang] contract breach: TvTranslateStr with a text, a buffer and a capacity of 0"),
            std::string::npos) << text;
  EXPECT_NE(text.find("[TvMultiLang] contract breach: TvTranslateStr with no text"), std::string::npos) << text;
  EXPECT_NE(text.find("[TvMultiLang] contract breach: TvTranslateStr called on thread"), std::string::npos) << text;
  // The first caller's thread is served as before.
  EXPECT_EQ(translate(L"Next", buffer, 16), 6);
  EXPECT_EQ(std::wstring(buffer), L"Weiter");
}

TEST(TvMultiLang, WithoutASettingTheInterfaceLanguageChooses) {
  // The tests' Wine prefix runs in English unless the locale of the run says otherwise.
  LANGID language = PRIMARYLANGID(GetUserDefaultUILanguage());
  // The primary language alone decides, so regional variants share an expectation, and any
  // language other than German or Chinese expects the English text.
  std::wstring next = language == LANG_GERMAN ? L"Weiter" : language == LANG_CHINESE ? L"\x4E0B\x4E00\x6B65" : L"Next";
  LibraryCopy library(L"");
  EXPECT_EQ(library.Of(L"Next"), next);
}

TEST(TvMultiLang, ACatalogLineWithoutATabIsReportedAndSkipped) {
  LibraryCopy library(L"de");
  library.WriteCatalog(L"de", "# broken on purpose\r\nNext Weiter\r\nCancel\tAbbrechen\r\nTab\\tin\tMit\\tTab\r\n");
  test::DebugCapture capture;
  // The capture is already running because this first request loads the library, and the report
  // may come with it.
  EXPECT_EQ(library.Of(L"Cancel"), L"Abbrechen");
  EXPECT_EQ(library.Of(L"Next"), L"Next");
  EXPECT_EQ(library.Of(L"Tab\tin"), L"Mit\tTab");
  EXPECT_NE(capture.Text().find("TvMultiLang.de.lang line 2 has no tab; skipped"), std::string::npos) << capture.Text();
}
