#pragma once
#include <windows.h>

namespace k3307 {

// Loads a library by file name from the program's own folder or the system folder only,
// never from the current directory or PATH: a DLL planted there under one of our names
// must not end up in the process.
HMODULE LoadProgramLibrary(const wchar_t* name);
HMODULE LoadProgramLibraryA(const char* name);

// An export looked up by name with GetProcAddress, as the type its caller declares; null
// when the library or the export is missing.
template <typename Proc>
Proc Resolve(HMODULE library, const char* name) {
  if (!library) return nullptr;
  // Through the generic function type, which every function pointer converts to and back.
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace k3307
