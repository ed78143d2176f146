#pragma once
#include <windows.h>

namespace k3307 {

// The call contract of the language library "TvMultiLang.dll", as the wizard calls it and
// the stand-in answers it.
//
// TvTranslateStr: the English text in (terminated), its translation into `buffer`, which
// holds `capacity` characters (at least 1), terminated; the result is the translation's
// whole length, so a result of at least capacity - 1 means it may not have fit. Called
// on the user-interface thread only; the library takes no lock.
using TvTranslateStrProc = int(WINAPI*)(const wchar_t* english, wchar_t* buffer, int capacity);

}  // namespace k3307
