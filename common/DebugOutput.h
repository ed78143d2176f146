#pragma once
#include <string>

namespace k3307 {

// Failures are reported as lines on the platform's debugger output, never as files.
void DebugOut(const std::string& text);
void DebugOut(const std::wstring& text);

// printf-style formatting with the platform's own placeholder rules (%s is the string
// width of the call, %ws always wide), as the system's format strings are written. Not
// checked by the compiler, which does not know %ws.
std::string Format(const char* format, ...);
std::wstring Format(const wchar_t* format, ...);

}  // namespace k3307
