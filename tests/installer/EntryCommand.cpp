// Runs a command of the user's uninstall entry as a deployment tool does: the value's
// command line as it stands, started directly and waited for.
//
//   EntryCommand.exe PRODUCT VALUE_NAME      (UninstallString or QuietUninstallString)
//
// Prints "command: THE VALUE" and exits with the command's exit code once it has
// returned; 255 when there is no such value or it cannot be started.
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "tests/installer/UserRegistry.h"

namespace {

using namespace k3307;

constexpr wchar_t UninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr int NotRun = 255;

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: EntryCommand.exe PRODUCT VALUE_NAME\n");
    return NotRun;
  }
  std::wstring command = test::ReadUserString((UninstallKey + std::wstring(argv[1])).c_str(), argv[2]);
  std::printf("command: %s\n", ToUtf8(command).c_str());
  std::fflush(stdout);
  if (command.empty()) return NotRun;

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    std::printf("not started: error %lu\n", GetLastError());
    return NotRun;
  }
  OwnHandle(started.hThread);  // closed: only the process is watched
  UniqueHandle process = OwnHandle(started.hProcess);
  WaitForSingleObject(process.get(), INFINITE);
  DWORD code = NotRun;
  GetExitCodeProcess(process.get(), &code);
  return static_cast<int>(code);
}
