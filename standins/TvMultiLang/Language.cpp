/*
 * Chooses the language tag and turns it into catalog names. A tag in the settings file wins over
 * the Windows interface language and is passed on as written, without a check.
 */
#include "standins/TvMultiLang/Language.h"

#include <windows.h>

#include <algorithm>

namespace tvmultilang {

namespace {

std::wstring Setting(const std::wstring& folder) {
  wchar_t value[LOCALE_NAME_MAX_LENGTH] = {};
  std::wstring path = folder + L"\\" + SettingsFile;
  // A missing file or key gives the empty default, which CurrentLanguage takes as no setting.
  GetPrivateProfileStringW(L"Settings", L"Language", L"", value, LOCALE_NAME_MAX_LENGTH, path.c_str());
  return value;
}

std::wstring InterfaceLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (!LCIDToLocaleName(locale, name, LOCALE_NAME_MAX_LENGTH, 0)) return L"en-US";
  return name;
}

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return towlower(c); });
  return text;
}

}  // namespace

std::wstring CurrentLanguage(const std::wstring& folder) {
  std::wstring setting = Setting(folder);
  return setting.empty() ? InterfaceLanguage() : setting;
}

std::vector<std::wstring> CatalogNames(const std::wstring& language) {
  // The lower-case copy serves the comparisons only; the names returned keep the tag's own
  // spelling.
  std::wstring tag = Lower(language);
  // Simplified Chinese goes by its script, whichever region names it.
  if (tag == L"zh-cn" || tag == L"zh-sg" || tag == L"zh-hans" || tag.rfind(L"zh-hans-", 0) == 0) return {L"zh-Hans"};
  std::vector<std::wstring> names = {language};
  // Cuts at the first dash: "zh-Hant-TW" gives "zh-Hant-TW" and "zh", without "zh-Hant" between.
  std::size_t dash = language.find(L'-');
  if (dash != std::wstring::npos) names.push_back(language.substr(0, dash));
  return names;
}

}  // namespace tvmultilang
