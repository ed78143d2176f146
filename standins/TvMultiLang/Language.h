#pragma once
#include <string>
#include <vector>

namespace tvmultilang {

// The settings file beside the library; [Settings] Language names a catalog and
// overrides the user's interface language.
inline constexpr wchar_t SettingsFile[] = L"TvMultiLang.ini";

// The language tag to use: the setting when there is one, else the user's interface
// language (for example "de-DE", "zh-CN").
std::wstring CurrentLanguage(const std::wstring& folder);

// The catalog names to try for a tag, most specific first: "de-DE" gives "de-DE", "de";
// Simplified Chinese tags give "zh-Hans".
std::vector<std::wstring> CatalogNames(const std::wstring& language);

}  // namespace tvmultilang
