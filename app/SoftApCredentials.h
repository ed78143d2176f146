#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace k3307 {

// The network name of the PC's own access point.
inline constexpr wchar_t SoftApName[] = L"K3307-NO-CONNECT";
inline constexpr wchar_t SoftApAuthentication[] = L"RSNA_PSK";

// Fills the buffer with random bytes; a status other than 0 is a failure.
using RandomBytes = long (*)(unsigned char* buffer, std::size_t size);
// The platform's cryptographic generator.
long SystemRandomBytes(unsigned char* buffer, std::size_t size);

// A new access-point password: "P" and ten decimal digits, the number drawn uniformly
// from 0 to 9,999,999,999 by the generator. Nothing when the generator fails (with a
// debugger line): never a weaker password.
std::optional<std::wstring> NewSoftApPassword(RandomBytes generate = SystemRandomBytes);

}  // namespace k3307
