#pragma once
#include <windows.h>
#include <wlanapi.h>

#include <string>
#include <string_view>

namespace k3307 {

// A network's name as the scanner shows it: the SSID octets up to the first zero octet,
// read in the ANSI code page. Platform data that claims more than the 32 octets an SSID
// can hold is read as 32.
std::wstring SsidText(const DOT11_SSID& ssid);

// Network names match without regard to the case of ASCII letters; every other
// character must be the same.
bool SameNetworkName(std::wstring_view a, std::wstring_view b);
// The one form of a name that all its matching names share (ASCII letters in lower case).
std::wstring FoldedNetworkName(std::wstring_view name);

}  // namespace k3307
