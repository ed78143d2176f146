/*
 * Reads the simulated board's state from its settings file. Load starts from the defaults and
 * replaces only those values that ParseNumber accepts, so a missing or malformed key behaves as if
 * it were not set.
 */
#include "standins/BoardWmi/BoardSettings.h"

#include <windows.h>

#include <cwchar>

namespace k3307::standin {
namespace {

std::optional<std::uint32_t> ReadNumber(const std::wstring& path, const wchar_t* key) {
  wchar_t text[64] = {};
  GetPrivateProfileStringW(BoardSection, key, L"", text, 64, path.c_str());
  return ParseNumber(text);
}

}  // namespace

std::wstring BoardSettingsPath(const std::wstring& directory) {
  return directory + L"\\" + BoardSettingsFile;
}

std::optional<std::uint32_t> ParseNumber(const std::wstring& text) {
  if (text.empty()) return std::nullopt;
  wchar_t* end = nullptr;
  bool negative = text[0] == L'-';
  // Base 0 lets a 0x prefix select hexadecimal. Trailing text, a lone minus sign and values above
  // 32 bits are refused.
  unsigned long long value = std::wcstoull(text.c_str() + (negative ? 1 : 0), &end, 0);
  if (*end != L'\0' || end == text.c_str() + (negative ? 1 : 0) || value > 0xFFFFFFFFull)
    return std::nullopt;
  auto number = static_cast<std::uint32_t>(value);
  // Negative numbers wrap to two's complement: "-1" becomes 0xFFFFFFFF, which Load turns back into
  // -1 for ControlResult.
  return negative ? static_cast<std::uint32_t>(0u - number) : number;
}

BoardSettings BoardSettings::Load(const std::wstring& directory) {
  std::wstring path = BoardSettingsPath(directory);
  BoardSettings settings;
  if (auto open = ReadNumber(path, L"Open")) settings.Open = static_cast<std::uint8_t>(*open);
  settings.Status = ReadNumber(path, L"Status");
  if (auto result = ReadNumber(path, L"ControlResult"))
    settings.ControlResult = static_cast<std::int32_t>(*result);
  return settings;
}

}  // namespace k3307::standin
