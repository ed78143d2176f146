#pragma once
#include <string>
#include <string_view>

namespace k3307 {

// Appends text, its line ends included, to the file at `path`, creating it when missing.
// Others may read, write or delete the file meanwhile: a test or a person watching a log
// never blocks its writer. False when the file cannot be opened or written.
bool AppendToLog(const std::wstring& path, std::string_view text);

}  // namespace k3307
