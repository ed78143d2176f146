#include "ui/TvMultiLangDll.h"

#include <cstdint>
#include <vector>

#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"

namespace k3307 {
namespace {

constexpr wchar_t LibraryName[] = L"TvMultiLang.dll";
constexpr std::uint32_t BufferStep = 1024;
// A library that claims more room on every call would make the buffer grow without end;
// no text the wizard shows comes near this.
constexpr std::uint32_t MaxBuffer = 1024 * 1024;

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
  std::uint32_t capacity = BufferStep;
  std::vector<wchar_t> buffer(capacity, L'\0');
  auto length = static_cast<std::uint32_t>(FTranslate(englishText.c_str(), buffer.data(), static_cast<int>(capacity)));
  while (length >= capacity - 1) {
    if (capacity >= MaxBuffer) {
      DebugOut(Format(L"[K3307] TvTranslateStr: no end to the text for \"%ws\"", englishText.c_str()));
      break;
    }
    capacity += BufferStep;
    buffer.assign(capacity, L'\0');
    length = static_cast<std::uint32_t>(FTranslate(englishText.c_str(), buffer.data(), static_cast<int>(capacity)));
  }
  // Whatever the library wrote, the text ends inside the buffer.
  buffer.back() = L'\0';
  return buffer.data();
}

void TranslateText(std::wstring& text, const std::wstring& englishText) {
  text = TvMultiLangDll::GetInstance().Translate(englishText);
}

}  // namespace k3307
