#pragma once
#include <windows.h>

#include <string>

namespace k3307 {

// The folder of the running process's executable, without a trailing backslash. Every
// deliverable finds the files beside builder.exe through it, also from inside a DLL.
// A module path without any backslash is returned whole. There is no ANSI form: the
// folder may have a name that the ANSI code page cannot spell.
std::wstring ProgramDirectory();

// The full path of a loaded module (the process's executable when null), however long.
std::wstring ModuleFileName(HMODULE module = nullptr);

// The folder of the executable or DLL that this code is linked into: a stand-in or
// simulator DLL finds its settings beside itself, wherever its caller runs from.
std::wstring OwnModuleDirectory();

// Cuts a module path before its last backslash.
std::wstring DirectoryOf(const std::wstring& path);

}  // namespace k3307
