/*
 * Measures a process through Linux's /proc, reached by Wine's Z: drive. LinuxProcessOf finds the
 * process's folder, and the two readers take that folder; a file that cannot be opened reads as
 * empty text, which they report as -1.
 */
#include "bench/app/LinuxProcess.h"

#include <windows.h>

#include <cstdlib>
#include <cwctype>
#include <sstream>

namespace k3307::bench {
namespace {

constexpr double ClockTicksPerSecond = 100;

std::string ReadAll(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text;
  char buffer[4096];
  // Files under /proc report a size of zero, so reading goes on until nothing comes.
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  CloseHandle(file);
  return text;
}

}  // namespace

std::wstring LinuxProcessOf(const std::wstring& start) {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::wstring found;
  do {
    // Processes have numeric folder names; entries such as "self" are skipped.
    if (!std::iswdigit(entry.cFileName[0])) continue;
    std::wstring folder = std::wstring(L"Z:\\proc\\") + entry.cFileName;
    std::string commandLine = ReadAll(folder + L"\\cmdline");
    std::wstring wide(commandLine.begin(), commandLine.end());
    // NULs separate the arguments in cmdline, so the comparison ends within the program's path;
    // `start` matches as a prefix, ignoring case.
    if (_wcsnicmp(wide.c_str(), start.c_str(), start.size()) == 0) found = folder;
  } while (found.empty() && FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

double CpuSeconds(const std::wstring& processFolder) {
  std::string stat = ReadAll(processFolder + L"\\stat");
  // The name may itself hold a parenthesis: in "7 (a) b) S 1" only the last one ends it.
  std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(stat.substr(nameEnd + 2));
  std::string field;
  double ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number)
    if (number >= 14) ticks += std::strtod(field.c_str(), nullptr);
  // 250 ticks give 2.5 seconds.
  return ticks / ClockTicksPerSecond;
}

long ResidentKilobytes(const std::wstring& processFolder) {
  std::string status = ReadAll(processFolder + L"\\status");
  std::size_t at = status.find("VmRSS:");
  if (at == std::string::npos) return -1;
  // strtol skips the padding and stops before the unit: "VmRSS:   5120 kB" gives 5120.
  return std::strtol(status.c_str() + at + 6, nullptr, 10);
}

}  // namespace k3307::bench
