/*
 * Makes a file unwritable through the Linux chattr program when running under Wine. The
 * constructor translates the path, starts chattr +i and polls until opening for write fails; only
 * then does FHolds become true. The destructor reverses this with -i and polls until the file
 * opens again, but only if the flag took hold. On failure FProblem keeps the reason.
 */
#include "tests/support/ImmutableFile.h"

#include <windows.h>

#include <memory>

#include "common/LibraryBinding.h"
#include "common/TextConversion.h"
#include "tests/support/Windows.h"

namespace k3307::test {
namespace {

constexpr wchar_t Chattr[] = L"Z:\\usr\\bin\\chattr";

// Wine's own export: the Linux path of a Windows one (freed from the process heap).
std::string UnixPath(const std::wstring& path) {
  using Proc = char*(__cdecl*)(const wchar_t*);
  // Looked up at run time, since Windows' own kernel32 has no such export. An empty result tells
  // the constructor that there is no Linux path.
  auto convert = Resolve<Proc>(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
  if (!convert) return {};
  char* unix = convert(path.c_str());
  if (!unix) return {};
  std::string result = unix;
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

// Wine starts a Linux program as it starts a Windows one, but the handle it gives cannot be
// waited for: the caller looks at the file itself.
bool RunChattr(const std::string& flag, const std::string& unixPath, std::string* problem = nullptr) {
  std::wstring command = std::wstring(Chattr) + L" " + FromUtf8(flag) + L" \"" + FromUtf8(unixPath) + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    if (problem) *problem = "cannot start " + ToUtf8(command) + ": error " + std::to_string(GetLastError());
    return false;
  }
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  return true;
}

// Tests by opening for write without changing a byte. OPEN_EXISTING never creates the file, so a
// missing one counts as not writable, like every other failed open.
bool Writable(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

ImmutableFile::ImmutableFile(const std::wstring& path) : FPath(path) {
  std::string unixPath = UnixPath(path);
  if (unixPath.empty()) {
    FProblem = "no Linux path for " + ToUtf8(path) + " (not under Wine?)";
    return;
  }
  if (!RunChattr("+i", unixPath, &FProblem)) return;
  if (!WaitUntil([&] { return !Writable(path); }, 10000)) {
    FProblem = "chattr +i did not make " + unixPath + " unwritable (needs root and a file system with the flag)";
    // The started chattr was not waited for and might still set the flag, so the flag is taken off
    // again.
    RunChattr("-i", unixPath);
    return;
  }
  FHolds = true;
}

ImmutableFile::~ImmutableFile() {
  if (!FHolds) return;
  RunChattr("-i", UnixPath(FPath));
  WaitUntil([&] { return Writable(FPath); }, 10000);
}

}  // namespace k3307::test
