/*
 * Loads one language's texts and looks translations up in them. Current() asks for the language,
 * takes the first candidate file that exists and passes it through FromFile and FromText into a
 * map, which Find searches. Find's pointers lead into that map, so they hold only while the
 * catalog lives.
 */
#include "standins/TvMultiLang/Catalog.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "common/DebugOutput.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"
#include "standins/TvMultiLang/Language.h"

namespace tvmultilang {

namespace {

std::wstring Unescape(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the end of the text is kept.
    if (text[i] != L'\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    wchar_t next = text[++i];
    out += next == L't' ? L'\t' : next == L'n' ? L'\n' : next;
  }
  return out;
}

Catalog LoadCurrent() {
  // The catalogs lie beside this library.
  std::wstring folder = k3307::OwnModuleDirectory();
  std::wstring language = CurrentLanguage(folder);
  for (const std::wstring& name : CatalogNames(language)) {
    std::wstring path = folder + L"\\TvMultiLang." + name + L".lang";
    // Existence alone ends the search: a "de-DE" file, even an empty one, is not topped up from
    // "de".
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return Catalog::FromFile(path);
  }
  return Catalog();
}

}  // namespace

const Catalog& Catalog::Current() {
  static const Catalog current = LoadCurrent();
  return current;
}

Catalog Catalog::FromFile(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromText(bytes, path);
}

Catalog Catalog::FromText(const std::string& utf8, const std::wstring& source) {
  Catalog catalog;
  std::string text = utf8.rfind("\xEF\xBB\xBF", 0) == 0 ? utf8.substr(3) : utf8;
  std::istringstream lines(text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // The split comes before unescaping, so a written "\t" stays inside its text. Any further raw
    // tabs belong to the translation, and a repeated English text takes its last translation.
    std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      k3307::DebugOut(k3307::Format(L"TvMultiLang: %ws line %d has no tab; skipped", source.c_str(), number));
      continue;
    }
    catalog.FTexts[Unescape(k3307::FromUtf8(line.substr(0, tab)))] = Unescape(k3307::FromUtf8(line.substr(tab + 1)));
  }
  return catalog;
}

const std::wstring* Catalog::Find(std::wstring_view english) const {
  auto found = FTexts.find(english);
  return found == FTexts.end() ? nullptr : &found->second;
}

}  // namespace tvmultilang
