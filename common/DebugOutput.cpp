#include "common/DebugOutput.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace k3307 {

void DebugOut(const std::string& text) { OutputDebugStringA(text.c_str()); }
void DebugOut(const std::wstring& text) { OutputDebugStringW(text.c_str()); }

// The C runtime's underscore functions keep the platform's placeholder rules even where
// the standard names are redirected to the C99 ones.
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list sizing;
  va_copy(sizing, args);
  int length = _vscprintf(format, sizing);
  va_end(sizing);
  std::string text(length > 0 ? length : 0, '\0');
  if (length > 0) _vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  return text;
}

std::wstring Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  va_list sizing;
  va_copy(sizing, args);
  int length = _vscwprintf(format, sizing);
  va_end(sizing);
  std::wstring text(length > 0 ? length : 0, L'\0');
  if (length > 0) _vsnwprintf(text.data(), text.size(), format, args);
  va_end(args);
  return text;
}

}  // namespace k3307
