#pragma once
#include <string>

namespace k3307::test {

// A string value under HKEY_CURRENT_USER, as the shell reads it; empty when missing.
std::wstring ReadUserString(const wchar_t* key, const wchar_t* name);

}  // namespace k3307::test
