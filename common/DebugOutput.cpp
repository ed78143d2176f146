/*
 * Sends text to the debugger and builds such text from printf-style arguments. Both Format
 * overloads hand their argument list to one template, which measures the result, allocates a
 * string of that length and prints into it. The Measure and Print overloads pick the narrow or
 * wide platform function by character type.
 */
#include "common/DebugOutput.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace k3307 {

void DebugOut(const std::string& text) { OutputDebugStringA(text.c_str()); }
void DebugOut(const std::wstring& text) { OutputDebugStringW(text.c_str()); }

namespace {

// _vscprintf, _vsnprintf and their wide forms keep the platform's placeholder rules even where
// the standard names are redirected to the C99 ones.
int Measure(const char* format, va_list args) { return _vscprintf(format, args); }
int Measure(const wchar_t* format, va_list args) { return _vscwprintf(format, args); }
void Print(char* out, std::size_t size, const char* format, va_list args) { _vsnprintf(out, size, format, args); }
void Print(wchar_t* out, std::size_t size, const wchar_t* format, va_list args) {
  _vsnwprintf(out, size, format, args);
}

template <typename Char>
std::basic_string<Char> FormatArguments(const Char* format, va_list args) {
  // Measuring consumes an argument list, so it works on a copy and leaves args intact for Print.
  va_list sizing;
  va_copy(sizing, args);
  int length = Measure(format, sizing);
  va_end(sizing);
  // The length excludes the terminator, which the string supplies itself. A negative length, the
  // sign of a formatting error, gives an empty text.
  std::basic_string<Char> text(length > 0 ? length : 0, Char());
  if (length > 0) Print(text.data(), text.size(), format, args);
  return text;
}

}  // namespace

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatArguments(format, args);
  va_end(args);
  return text;
}

std::wstring Format(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring text = FormatArguments(format, args);
  va_end(args);
  return text;
}

}  // namespace k3307
