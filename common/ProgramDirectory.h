#pragma once
#include <string>

namespace k3307 {

// The folder of the running process's executable, without a trailing backslash. Every
// deliverable finds the files beside builder.exe through it, also from inside a DLL.
// A module path without any backslash is returned whole.
std::wstring ProgramDirectory();
std::string ProgramDirectoryA();

// Cuts a module path before its last backslash.
std::wstring DirectoryOf(const std::wstring& path);

}  // namespace k3307
