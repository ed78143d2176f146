// The export of TvMultiLang.dll: checks the caller's keeping of the library's contract,
// presets the buffer, catches everything and answers from the catalog of the current
// language.
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string_view>
#include <type_traits>

#include "common/DebugOutput.h"
#include "common/ExportGuard.h"
#include "standins/ContractCheck.h"
#include "standins/TvMultiLang/Catalog.h"
#include "ui/TvMultiLangApi.h"

namespace {

constexpr char Component[] = "TvMultiLang";
// What a call that breaks the contract answers: no length at all.
constexpr int Refused = -1;

// The catalog is read and kept without a lock: every call comes from the thread of the
// first one.
k3307::standin::BoundThread libraryThread(Component);

// An English text to look up and a buffer of at least one character for the answer.
bool ArgumentsKeepTheContract(const wchar_t* english, const wchar_t* buffer, int capacity) {
  if (english && buffer && capacity >= 1) return true;
  k3307::standin::ReportBreach(Component, k3307::Format("TvTranslateStr with %s, %s and a capacity of %d",
                                                        english ? "a text" : "no text",
                                                        buffer ? "a buffer" : "no buffer", capacity));
  return false;
}

// Copies what fits, terminated, and answers the whole length.
int Answer(std::wstring_view text, wchar_t* buffer, int capacity) {
  std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity) - 1);
  text.copy(buffer, copied);
  buffer[copied] = L'\0';
  return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

}  // namespace

extern "C" int WINAPI TvTranslateStr(const wchar_t* english, wchar_t* buffer, int capacity) {
  if (!libraryThread.Check("TvTranslateStr") || !ArgumentsKeepTheContract(english, buffer, capacity)) return Refused;
  std::wstring_view text = english;
  // A catalog that cannot be read leaves the English text.
  const std::wstring* translation =
      k3307::Guarded("TvTranslateStr", static_cast<const std::wstring*>(nullptr),
                     [&] { return tvmultilang::Catalog::Current().Find(text); });
  return Answer(translation ? std::wstring_view(*translation) : text, buffer, capacity);
}

static_assert(std::is_same_v<decltype(&TvTranslateStr), k3307::TvTranslateStrProc>);
