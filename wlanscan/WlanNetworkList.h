#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The scanner's network records and the list that Scan hands out. WlanScout.dll and its
// callers compile this one declaration, so both sides of the library boundary agree on
// the layout.

namespace k3307 {

// An SSID can be 32 octets: the field keeps such a name whole, with its terminator.
inline constexpr std::size_t WlanSsidUnits = 33;
inline constexpr std::size_t WlanAuthAlgorithmUnits = 32;
inline constexpr std::size_t WlanMacOctets = 6;

// One network; a new record holds exactly these initial values.
struct WlanNetworkInfo {
  wchar_t SSID[WlanSsidUnits] = {};
  // BSSID of the access point merged last, one octet (0-255) per element.
  std::int32_t MAC[WlanMacOctets] = {-1, -1, -1, -1, -1, -1};
  std::int32_t LinkQuality = -1;    // percent
  std::int32_t SignalQuality = -1;  // percent
  bool Connected = false;
  wchar_t AuthAlgorithm[WlanAuthAlgorithmUnits] = {};
};

// The records in the order they were added, as an array of pointers: a caller walks
// [data(), data() + size()). The scanner owns list and records; a caller reads them until
// the next Scan and never copies, frees or changes them.
using WlanNetworkList = std::vector<std::unique_ptr<WlanNetworkInfo>>;
static_assert(sizeof(WlanNetworkList::value_type) == sizeof(WlanNetworkInfo*),
              "the list crosses the library boundary as plain record pointers");

// The exports, for callers that bind the library by name.
using ScanProc = WlanNetworkList*(WINAPI*)();
using ConnetWithSSIDProc = bool(WINAPI*)(const wchar_t* ssid);
using TestAddProc = std::int32_t(WINAPI*)(std::int32_t a, std::int32_t b);

}  // namespace k3307
