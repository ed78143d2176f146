#include "ui/TvMultiLangDll.h"

#include <vector>

#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"

namespace k3307 {
namespace {

constexpr wchar_t LibraryName[] = L"TvMultiLang.dll";
constexpr int FirstBuffer = 1024;
// A library that claims more room on every call would make the buffer grow without end;
// no text the wizard shows comes near this.
constexpr int MaxBuffer = 1024 * 1024;

}  // namespace

TvMultiLangDll& TvMultiLangDll::GetInstance() {
  static TvMultiLangDll* instance = [] {
    auto* binding = new TvMultiLangDll;
    binding->Load();
    return binding;
  }();
  return *instance;
}

std::wstring TvMultiLangDll::GetLibraryPath() const { return ProgramDirectory() + L"\\" + LibraryName; }

bool TvMultiLangDll::Load() {
  std::wstring path = GetLibraryPath();
  if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  FModule = LoadLibraryW(path.c_str());
  if (!FModule) return false;
  FTranslate = Resolve<TvTranslateStrProc>(FModule, "TvTranslateStr");
  return FTranslate != nullptr;
}

std::wstring TvMultiLangDll::Translate(const std::wstring& englishText) const {
  if (!FTranslate) return englishText;
  int capacity = FirstBuffer;
  std::vector<wchar_t> buffer(capacity, L'\0');
  int length = FTranslate(englishText.c_str(), buffer.data(), capacity);
  while (length < 0 || length >= capacity - 1) {
    // No text has a negative length, nor one beyond any buffer we would ever offer: the
    // library failed, and what it wrote is not a translation.
    if (length < 0 || length > MaxBuffer) {
      DebugOut(Format(L"[K3307] TvTranslateStr answered the length %d for \"%ws\"; the English text is shown",
                      length, englishText.c_str()));
      return englishText;
    }
    if (capacity >= MaxBuffer) {
      DebugOut(Format(L"[K3307] TvTranslateStr: no end to the text for \"%ws\"", englishText.c_str()));
      break;
    }
    capacity *= 2;
    buffer.assign(capacity, L'\0');
    length = FTranslate(englishText.c_str(), buffer.data(), capacity);
  }
  // Whatever the library wrote, the text ends inside the buffer.
  buffer.back() = L'\0';
  return buffer.data();
}

void TranslateText(std::wstring& text, const std::wstring& englishText) {
  text = TvMultiLangDll::GetInstance().Translate(englishText);
}

}  // namespace k3307
