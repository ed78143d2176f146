#pragma once
#include <string>

namespace k3307 {

// Failures are reported as lines through OutputDebugStringA/W, never as files.
void DebugOut(const std::string& text);
void DebugOut(const std::wstring& text);

// printf-style formatting through _vsnprintf and _vsnwprintf, with their placeholder rules
// (%s is the string width of the call, %ws always wide), as the system's format strings
// are written. Not checked by the compiler, which does not know %ws.
std::string Format(const char* format, ...);
std::wstring Format(const wchar_t* format, ...);

}  // namespace k3307
