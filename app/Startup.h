#pragma once

namespace k3307 {

// Libraries loaded from now on, by this program or by an outside library it loads, come
// from the program's folder or System32 only, never from the current directory.
void RestrictLibrarySearch();

// The whole life of builder.exe for a given command line: pass a request to a running
// instance or become the instance, then run the wizard until the application ends.
// Returns the process's exit code.
int RunBuilder(const wchar_t* commandLine);

}  // namespace k3307
