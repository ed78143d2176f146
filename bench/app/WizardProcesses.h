#pragma once
#include <windows.h>

#include <string>

namespace k3307::bench {

// Starts a program; its process handle (the caller closes it), or nullptr.
inline HANDLE StartProcess(std::wstring commandLine, const std::wstring& directory) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup,
                      &process))
    return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

// Ends the wizard `process` as a user would, with a second start of `builder` and "-q";
// one that does not end within half a minute is killed.
inline void EndWizard(const std::wstring& builder, const std::wstring& directory, HANDLE process) {
  if (HANDLE request = StartProcess(builder + L" -q", directory)) {
    WaitForSingleObject(request, 30000);
    CloseHandle(request);
  }
  if (WaitForSingleObject(process, 30000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
}

}  // namespace k3307::bench
