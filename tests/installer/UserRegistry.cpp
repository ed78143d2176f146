/*
 * Reads a current-user registry string in two calls, one for its size and one for its text.
 */
#include "tests/installer/UserRegistry.h"

#include <windows.h>

#include <cwchar>

namespace k3307::test {

std::wstring ReadUserString(const wchar_t* key, const wchar_t* name) {
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
    return L"";
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) != ERROR_SUCCESS)
    return L"";
  // The size counts the terminating null: "ab" takes 6 bytes, so 3 characters are cut to 2.
  value.resize(wcsnlen(value.c_str(), value.size()));
  return value;
}

}  // namespace k3307::test
