#pragma once

namespace k3307 {

// The whole life of builder.exe for a given command line: pass a request to a running
// instance or become the instance, then run the wizard until the application ends.
// Returns the process's exit code.
int RunBuilder(const wchar_t* commandLine);

}  // namespace k3307
