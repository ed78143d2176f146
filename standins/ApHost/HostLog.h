#pragma once
#include <string>

namespace k3307::standin {

// Appends one time-stamped line to "ApHost.log" beside the program (UTF-8): what failed,
// so a person can see why no access point came up.
void HostLog(const std::wstring& line);

}  // namespace k3307::standin
