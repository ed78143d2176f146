#pragma once
#include <string>

namespace k3307::devicelink {

// Puts a file of the base PC on the tablet in place of the tablet's copy named
// `nameToReplace`: finds the tablet, deletes that copy from its first storage and writes
// the file there. Runs on the caller's thread with COM already started; its only output
// is debugger text.
void TransferToTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace);

}  // namespace k3307::devicelink
