#include "app/SoftApCredentials.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstdint>

#include "common/DebugOutput.h"

namespace k3307 {
namespace {

constexpr std::uint64_t PasswordRange = 10'000'000'000ULL;
// The largest multiple of the range that 64 bits hold: draws at or above it are thrown
// away, so every number is equally likely (no modulo bias).
constexpr std::uint64_t AcceptedBelow = UINT64_MAX - UINT64_MAX % PasswordRange;

}  // namespace

long SystemRandomBytes(unsigned char* buffer, std::size_t size) {
  return BCryptGenRandom(nullptr, buffer, static_cast<ULONG>(size), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
}

std::optional<std::wstring> NewSoftApPassword(RandomBytes generate) {
  for (;;) {
    std::uint64_t draw = 0;
    long status = generate(reinterpret_cast<unsigned char*>(&draw), sizeof draw);
    if (status != 0) {
      DebugOut(Format("[K3307] no soft AP password: BCryptGenRandom failed (0x%08lx)", static_cast<unsigned long>(status)));
      return std::nullopt;
    }
    if (draw < AcceptedBelow)
      return Format(L"P%010llu", static_cast<unsigned long long>(draw % PasswordRange));
  }
}

}  // namespace k3307
