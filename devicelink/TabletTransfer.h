#pragma once
#include <string>

namespace k3307::devicelink {

// Puts a file of the base PC on the tablet in place of the tablet's copy named
// `nameToReplace` in its first storage. The tablet's copy stays until the complete new one
// has taken its place: a source that is missing or unreadable, a device that refuses the
// write or the rename, or a device unplugged mid-copy leaves it as it was. Runs on the
// caller's thread with COM already started; its only output is debugger text.
void TransferToTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace);

}  // namespace k3307::devicelink
