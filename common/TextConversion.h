#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace k3307 {

// Values cross into the device-link library as ANSI text in buffers of this size.
inline constexpr std::size_t AnsiValueBufferBytes = 256;
// Values read from the connection info file land in buffers of this many UTF-16 units.
inline constexpr std::size_t WideValueBufferUnits = 256;

// UTF-16 to the system ANSI code page. The result holds at most maxBytes - 1 bytes (room
// for a terminator in a buffer of maxBytes) and is cut only between characters, never
// inside a double-byte character or a surrogate pair. Characters the code page lacks
// become the code page's default character.
std::string ToAnsi(std::wstring_view text, std::size_t maxBytes = SIZE_MAX);

// True when the ANSI code page holds every character of `text` as it is: no default
// character and no look-alike stands in for one.
bool SpelledExactlyInAnsi(std::wstring_view text);

// ANSI code page to UTF-16, at most maxUnits - 1 units, never ending on a lone lead
// surrogate.
std::wstring ToWide(std::string_view text, std::size_t maxUnits = SIZE_MAX);

// Fills a caller's buffer of `size` bytes with the terminated ANSI form of `text`.
// Returns false (and leaves an empty string) when size is 0.
bool CopyToAnsiBuffer(std::wstring_view text, char* buffer, std::size_t size);

// UTF-16 to UTF-8 and back, whole: for the logs, catalogs and settings files of the
// stand-ins and simulators, which are UTF-8 whatever the code page.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

}  // namespace k3307
