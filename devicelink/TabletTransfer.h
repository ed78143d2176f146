#pragma once
#include <string>

namespace k3307::devicelink {

// Puts a file of the base PC on the tablet in place of the tablet's copy named
// `nameToReplace` in its first storage. The tablet's copy stays until a complete new one
// is there: a source that is missing or unreadable, a device that refuses the write, or a
// device unplugged mid-copy leaves it as it was. The new copy takes the previous copy's
// place by two renames; a device that refuses renames gets it the old way (the previous
// copy deleted, the file sent again under its own name), and is without the file between
// that delete and the end of that copy. A device unplugged between the two renames holds
// the previous copy as "NAME.old" and the new one as "NAME.new" and no "NAME" until the
// next send, which clears both. Runs on the caller's thread with COM already started; its
// only output is debugger text.
void TransferToTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace);

// Deletes the tablet's copy named `nameToReplace`, and what an interrupted send of
// `sourcePath` left of it, because the base PC's file is gone.
void RemoveFromTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace);

}  // namespace k3307::devicelink
