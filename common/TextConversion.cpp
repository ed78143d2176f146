/*
 * Converts text between UTF-16, the ANSI code page and UTF-8. The conversions call the platform
 * twice, first for the length and then to fill a string of exactly that size. Empty text is
 * handled before those calls, because the platform treats a zero length as an error. Size limits
 * passed by callers include the terminator, and cuts fall between characters.
 */
#include "common/TextConversion.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace k3307 {
namespace {

int AnsiLength(std::wstring_view text) {
  if (text.empty()) return 0;
  return WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                             nullptr, nullptr);
}

std::string ConvertToAnsi(std::wstring_view text) {
  std::string out(AnsiLength(text), '\0');
  if (!out.empty())
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(),
                        static_cast<int>(out.size()), nullptr, nullptr);
  return out;
}

// Length of the first character of `text` in UTF-16 units (2 for a surrogate pair).
std::size_t CharacterUnits(std::wstring_view text) {
  return text.size() >= 2 && IS_HIGH_SURROGATE(text[0]) && IS_LOW_SURROGATE(text[1]) ? 2 : 1;
}

}  // namespace

// A character the code page lacks is replaced on the way out, so the round trip no longer equals
// the original.
bool SpelledExactlyInAnsi(std::wstring_view text) { return ToWide(ConvertToAnsi(text)) == text; }

// With maxBytes 6 and three two-byte characters, the limit is 5: two characters fit with 4 bytes,
// the third would make 6, and the loop stops.
std::string ToAnsi(std::wstring_view text, std::size_t maxBytes) {
  if (maxBytes == 0) return {};
  const std::size_t limit = maxBytes - 1;
  std::string whole = ConvertToAnsi(text);
  if (whole.size() <= limit) return whole;

  // Too long: add whole characters while they fit, so a double-byte character or a
  // surrogate pair is never split.
  std::size_t units = 0;
  std::size_t bytes = 0;
  while (units < text.size()) {
    std::size_t step = CharacterUnits(text.substr(units));
    // Each character is measured alone because its byte count depends on the code page.
    std::size_t size = AnsiLength(text.substr(units, step));
    if (bytes + size > limit) break;
    bytes += size;
    units += step;
  }
  return ConvertToAnsi(text.substr(0, units));
}

std::wstring ToWide(std::string_view text, std::size_t maxUnits) {
  if (maxUnits == 0 || text.empty()) return {};
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
  if (out.size() > maxUnits - 1) {
    out.resize(maxUnits - 1);
    // The cut may fall inside a surrogate pair; its first half is then dropped, leaving the result
    // one unit shorter.
    if (!out.empty() && IS_HIGH_SURROGATE(out.back())) out.pop_back();
  }
  return out;
}

bool CopyToAnsiBuffer(std::wstring_view text, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return false;
  std::string ansi = ToAnsi(text, size);
  // ToAnsi returns at most size - 1 bytes, so the terminator copied with them still fits.
  std::memcpy(buffer, ansi.c_str(), ansi.size() + 1);
  return true;
}

std::string ToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                  nullptr);
  // The length is passed explicitly, so the count has no terminator in it and the string needs no
  // trimming.
  std::string out(bytes, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), bytes, nullptr,
                      nullptr);
  return out;
}

std::wstring FromUtf8(std::string_view text) {
  if (text.empty()) return {};
  int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(units, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), units);
  return out;
}

}  // namespace k3307
