// Starts the installed wizard as the logon would: the command line of the user's Run value,
// started from the system folder, then reports what the user sees and how the process ends.
//
//   LogonStart.exe VALUE_NAME SECONDS
//
// Prints, one line each as they happen:
//   command: THE RUN VALUE
//   page: welcome | hidden | none      once the form is built (or the wait gave up)
//   exit code: N                       when the wizard ends within SECONDS after that
// and "still running" (the wizard is then ended) when it does not. Exits 0 when the wizard
// ended by itself, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "tests/installer/UserRegistry.h"
#include "tests/support/Windows.h"

namespace {

using namespace k3307;

constexpr wchar_t RunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t FormTitle[] = L"K3307MainForm";
constexpr wchar_t ButtonClass[] = L"GsButton";
// The password box, the last control the form makes, under the names it may carry.
constexpr const wchar_t* EditClasses[] = {L"CImageEditBase", L"TEdit", L"Edit"};
constexpr DWORD FormTimeout = 30000;
// A hidden start is told from a page not yet shown by the form staying hidden this long.
constexpr DWORD HiddenSettle = 2000;

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

bool HasPasswordBox(HWND form) {
  for (HWND child : test::ChildWindowsOf(form))
    for (const wchar_t* edit : EditClasses)
      if (_wcsicmp(ClassOf(child).c_str(), edit) == 0) return true;
  return false;
}

int VisibleButtons(HWND form) {
  int count = 0;
  for (HWND child : test::ChildWindowsOf(form))
    if (ClassOf(child) == ButtonClass && IsWindowVisible(child)) ++count;
  return count;
}

HWND FormOf(DWORD processId) {
  HWND form = nullptr;
  while ((form = FindWindowExW(nullptr, form, nullptr, FormTitle)) != nullptr) {
    DWORD owner = 0;
    GetWindowThreadProcessId(form, &owner);
    if (owner == processId) return form;
  }
  return nullptr;
}

// The welcome page is the visible form with its single Next button.
const char* PageShown(DWORD processId, HANDLE process) {
  HWND form = nullptr;
  bool built = test::WaitUntil(
      [&] {
        form = FormOf(processId);
        return (form && HasPasswordBox(form)) || WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
      },
      FormTimeout);
  if (!built || !form) return "none";
  if (test::WaitUntil([&] { return IsWindowVisible(form) && VisibleButtons(form) == 1; }, HiddenSettle))
    return "welcome";
  return IsWindowVisible(form) ? "none" : "hidden";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: LogonStart.exe VALUE_NAME SECONDS\n");
    return 2;
  }
  std::wstring command = test::ReadUserString(RunKey, argv[1]);
  Say("command: " + ToUtf8(command));
  if (command.empty()) return 1;

  // The logon starts Run entries from the system folder, not from the program's own.
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, system, &startup, &started)) {
    Say("not started: error " + std::to_string(GetLastError()));
    return 1;
  }
  OwnHandle(started.hThread);  // closed: only the process is watched
  UniqueHandle process = OwnHandle(started.hProcess);
  Say(std::string("page: ") + PageShown(started.dwProcessId, process.get()));

  DWORD waitMs = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) * 1000;
  if (WaitForSingleObject(process.get(), waitMs) != WAIT_OBJECT_0) {
    Say("still running");
    TerminateProcess(process.get(), 1);
    return 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.get(), &code);
  Say("exit code: " + std::to_string(code));
  return 0;
}
