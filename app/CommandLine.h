#pragma once
#include <string>

namespace k3307 {

// The argument text of a command line: what follows the program name, its leading blanks
// and tabs, and the blanks and tabs after it. A program name that opens with a double
// quote ends at the next one; any other at the next blank or tab. The rest is kept
// exactly, trailing blanks included, so that "-q " is not "-q".
std::wstring ArgumentText(const wchar_t* commandLine);

}  // namespace k3307
