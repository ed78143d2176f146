// An access-point host that takes its time, put in place of the installed ApHost.exe: it
// creates %TEMP%\SlowHost.started and ends after K3307_SLOW_HOST_SECONDS (45 by default,
// within the 60 s that the wizard waits for the host's adapter list), so the wizard's
// window answers nothing meanwhile.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

constexpr DWORD DefaultSeconds = 45;

DWORD Seconds() {
  wchar_t text[16] = {};
  DWORD length = GetEnvironmentVariableW(L"K3307_SLOW_HOST_SECONDS", text, 16);
  if (length == 0 || length >= 16) return DefaultSeconds;
  return static_cast<DWORD>(std::wcstoul(text, nullptr, 10));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  HANDLE marker = CreateFileW((std::wstring(temp) + L"SlowHost.started").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (marker != INVALID_HANDLE_VALUE) CloseHandle(marker);
  Sleep(Seconds() * 1000);
  return 0;
}
