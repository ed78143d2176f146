#pragma once
#include <windows.h>

#include <string>

namespace k3307::test {

// Saves the whole screen as a 24-bit bottom-up bitmap file; false when it cannot.
bool SaveScreen(const std::wstring& path);

}  // namespace k3307::test
