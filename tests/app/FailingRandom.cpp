// bcrypt.dll for one test, beside a staged builder.exe: BCryptGenRandom fails as many
// times as K3307_RANDOM_FAILURES says, then answers from the platform's other generator.
#include <windows.h>
#include <ntsecapi.h>

#include <cwchar>

namespace {

constexpr LONG StatusUnsuccessful = static_cast<LONG>(0xC0000001);
long failuresLeft = -1;

}  // namespace

extern "C" LONG WINAPI BCryptGenRandom(void*, PUCHAR buffer, ULONG size, ULONG) {
  if (failuresLeft < 0) {
    wchar_t count[16] = {};
    failuresLeft = GetEnvironmentVariableW(L"K3307_RANDOM_FAILURES", count, 16) ? std::wcstol(count, nullptr, 10) : 0;
  }
  if (failuresLeft > 0) {
    --failuresLeft;
    return StatusUnsuccessful;
  }
  return RtlGenRandom(buffer, size) ? 0 : StatusUnsuccessful;
}
