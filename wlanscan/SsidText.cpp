/*
 * Turns SSID octets into text and compares names through one ASCII fold, so two names match
 * exactly when their folded forms are equal.
 */
#include "wlanscan/SsidText.h"

#include <algorithm>
#include <cstring>

#include "common/TextConversion.h"
#include "wlanscan/WlanNetworkList.h"

namespace k3307 {
namespace {

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; }

}  // namespace

std::wstring SsidText(const DOT11_SSID& ssid) {
  const auto octets = reinterpret_cast<const char*>(ssid.ucSSID);
  std::size_t length = std::min<std::size_t>(ssid.uSSIDLength, DOT11_SSID_MAX_LENGTH);
  // A full 32-octet SSID has no terminator, so length bounds the search; the octets 'a', 0, 'b'
  // give 1.
  const void* zero = std::memchr(octets, '\0', length);
  if (zero) length = static_cast<const char*>(zero) - octets;
  return ToWide(std::string_view(octets, length), WlanSsidUnits);
}

bool SameNetworkName(std::wstring_view a, std::wstring_view b) {
  // Sizes are compared first because std::equal reads a.size() characters from b.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return AsciiLower(x) == AsciiLower(y); });
}

std::wstring FoldedNetworkName(std::wstring_view name) {
  std::wstring folded(name);
  for (wchar_t& c : folded) c = AsciiLower(c);
  return folded;
}

}  // namespace k3307
