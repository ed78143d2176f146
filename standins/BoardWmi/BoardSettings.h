#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace k3307::standin {

// The simulated board's state, kept in "BoardWmi.ini" beside the library so that a
// person or a test can change it while the wizard runs (BoardEvent.exe does):
//   [Board]
//   Open=1            the open call's one-byte answer: 0 for failure, any other byte (0xFF
//                     as a library in another language may give) for success (default 1)
//   Status=1          the device status word; without it the board leaves the word as it is
//   ControlResult=1   what every device-control request answers (default 1)
// Numbers are decimal or 0x hexadecimal.
struct BoardSettings {
  std::uint8_t Open = 1;
  std::optional<std::uint32_t> Status;
  std::int32_t ControlResult = 1;

  static BoardSettings Load(const std::wstring& directory);
};

inline constexpr wchar_t BoardSettingsFile[] = L"BoardWmi.ini";
inline constexpr wchar_t BoardSection[] = L"Board";

std::wstring BoardSettingsPath(const std::wstring& directory);
// A decimal or 0x-hexadecimal number taking the whole text.
std::optional<std::uint32_t> ParseNumber(const std::wstring& text);

}  // namespace k3307::standin
