/*
 * Launches the access-point host hidden and hands back its process handle, which one caller waits
 * on up to a bound and the other only tests before a fixed pause. A null handle ends both at once,
 * and neither reports the host's exit code.
 */
#include "bridge/ApHostProgram.h"

#include <shellapi.h>

#include <cwchar>

#include "common/ApHostContract.h"
#include "common/DebugOutput.h"
#include "common/UniqueHandle.h"

namespace k3307::bridge {
namespace {

constexpr DWORD HostStartPauseMs = 2000;

UniqueHandle StartApHost(const std::wstring& programDirectory, const wchar_t* argument) {
  std::wstring file = Format(L"%s\\%s", programDirectory.c_str(), aphost::ProgramName);
  SHELLEXECUTEINFOW start = {};
  start.cbSize = sizeof start;
  // No error dialog of ShellExecuteExW's own: a host that cannot start is passed over
  // silently.
  start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  start.lpVerb = L"open";
  start.lpFile = file.c_str();
  start.lpParameters = argument;
  start.lpDirectory = programDirectory.c_str();
  start.nShow = SW_HIDE;
  if (!ShellExecuteExW(&start)) return nullptr;
  return UniqueHandle(start.hProcess);
}

}  // namespace

DWORD GetDevicesWaitBound() {
  wchar_t text[16] = {};
  DWORD length = GetEnvironmentVariableW(GetDevicesWaitVariable, text, 16);
  // The call returns 0 for an unset or empty variable, and the size needed when the text does not
  // fit, so 15 characters are the longest accepted.
  if (length == 0 || length >= 16) return GetDevicesWaitMs;
  wchar_t* end = nullptr;
  unsigned long value = std::wcstoul(text, &end, 10);
  // "500" gives 500 ms; "12ab" stops at the "a", "60001" exceeds the default, and "-5" wraps to a
  // huge unsigned number, so all three give 60000.
  if (*end != L'\0' || value == 0 || value > GetDevicesWaitMs) return GetDevicesWaitMs;
  return static_cast<DWORD>(value);
}

void RunApHostToEnd(const std::wstring& programDirectory, const wchar_t* argument) {
  UniqueHandle host = StartApHost(programDirectory, argument);
  if (!host) return;
  DWORD bound = GetDevicesWaitBound();
  if (WaitForSingleObject(host.get(), bound) == WAIT_TIMEOUT)
    DebugOut(Format(L"[K3307] ApHost.exe %s still runs after %u ms; going on without its list",
                    argument, static_cast<unsigned>(bound)));
}

void RunApHostBriefly(const std::wstring& programDirectory, const wchar_t* argument) {
  if (StartApHost(programDirectory, argument)) Sleep(HostStartPauseMs);
}

}  // namespace k3307::bridge
