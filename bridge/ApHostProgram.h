#pragma once
#include <windows.h>

#include <string>

namespace k3307::bridge {

// The device maker's access-point host "ApHost.exe" beside the program (its switches and
// settings file: common/ApHostContract.h), started hidden with one switch.

// How long ExecGetDevices waits for the host by default, and the environment variable
// through which a test may shorten (never lengthen) that wait.
inline constexpr DWORD GetDevicesWaitMs = 60000;
inline constexpr wchar_t GetDevicesWaitVariable[] = L"K3307_APHOST_WAIT_MS";

// Starts the host and waits until it has ended, or at most the bound, after which it
// writes a debugger line and returns with the host still running: the wizard's window
// must not hang for ever on a host that never ends.
void RunApHostToEnd(const std::wstring& programDirectory, const wchar_t* argument);

// Starts the host and gives it two seconds; a failed start returns at once, silently.
void RunApHostBriefly(const std::wstring& programDirectory, const wchar_t* argument);

// The wait bound in force: the variable's value when it holds a number from 1 up to the
// default, else the default.
DWORD GetDevicesWaitBound();

}  // namespace k3307::bridge
