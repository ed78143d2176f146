#pragma once
#include <windows.h>

#include <string>

#include "ui/TvMultiLangApi.h"

namespace k3307 {

// The binding of the language library "TvMultiLang.dll" beside the program. The one
// instance is made and loaded on first use and kept until the program ends.
class TvMultiLangDll {
 public:
  static TvMultiLangDll& GetInstance();

  // Unloaded; Load binds it (GetInstance does for the one instance).
  TvMultiLangDll() = default;
  virtual ~TvMultiLangDll() = default;
  TvMultiLangDll(const TvMultiLangDll&) = delete;
  TvMultiLangDll& operator=(const TvMultiLangDll&) = delete;

  // The program's own folder followed by "TvMultiLang.dll".
  virtual std::wstring GetLibraryPath() const;

  // Loads the library at GetLibraryPath and looks up its entry point. A missing file or
  // a failed load leaves the binding without one; nothing is shown.
  bool Load();
  bool Loaded() const { return FTranslate != nullptr; }
  HMODULE Module() const { return FModule; }

  // The text in the current language: the library is asked with a buffer of 1024
  // characters, then one twice as large each time its answer may not have fit, up to a
  // bound. Without the library, or when it answers a negative length or one beyond the
  // bound, the English text comes back unchanged.
  std::wstring Translate(const std::wstring& englishText) const;

 private:
  TvTranslateStrProc FTranslate = nullptr;
  HMODULE FModule = nullptr;
};

// What the page code calls for every text it shows.
void TranslateText(std::wstring& text, const std::wstring& englishText);

}  // namespace k3307
