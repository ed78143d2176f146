// The export of TvMultiLang.dll: presets the buffer, catches everything and answers from
// the catalog of the current language.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string_view>

#include "common/ExportGuard.h"
#include "standins/TvMultiLang/Catalog.h"

namespace {

// Copies what fits, terminated, and answers the whole length.
int Answer(std::wstring_view text, wchar_t* buffer, int capacity) {
  if (buffer && capacity > 0) {
    std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity) - 1);
    text.copy(buffer, copied);
    buffer[copied] = L'\0';
  }
  return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

}  // namespace

extern "C" int WINAPI TvTranslateStr(const wchar_t* english, wchar_t* buffer, int capacity) {
  std::wstring_view text = english ? english : L"";
  // A catalog that cannot be read leaves the English text.
  const std::wstring* translation =
      k3307::Guarded("TvTranslateStr", static_cast<const std::wstring*>(nullptr),
                     [&] { return tvmultilang::Catalog::Current().Find(text); });
  return Answer(translation ? std::wstring_view(*translation) : text, buffer, capacity);
}
