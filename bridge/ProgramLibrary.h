#pragma once
#include <windows.h>

namespace k3307::bridge {

// Loads a library by file name from the program's own folder or the system folder only,
// never from the current directory or PATH: a DLL planted there under one of our names
// must not end up in the process. The library stays loaded for the process's life.
HMODULE LoadProgramLibrary(const wchar_t* name);
HMODULE LoadProgramLibraryA(const char* name);

// An export looked up by name as the type its caller declares; null when missing.
template <typename Proc>
Proc Resolve(HMODULE library, const char* name) {
  if (!library) return nullptr;
  // Through the generic function type, which every function pointer converts to and back.
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace k3307::bridge
