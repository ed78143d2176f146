// The CPU the wizard uses while it waits hidden in the notification area, its five-second
// check running: started as on a PC that was set up before, on the network the tablet
// knows, and measured over a minute after the first check. The figures come from the
// Linux process behind the program (through Wine's Z: drive): GetProcessTimes of another
// process does not advance under Wine.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <sstream>
#include <string>

#include "bench/app/WizardProcesses.h"
#include "tests/support/StagedFolder.h"
#include "tests/support/TestPaths.h"

using namespace k3307;

namespace {

constexpr DWORD SettleMilliseconds = 5000;
constexpr DWORD MeasuredMilliseconds = 60000;
constexpr double AimPercent = 0.5;

constexpr double ClockTicksPerSecond = 100;

std::string ReadAll(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) text.append(buffer, read);
  CloseHandle(file);
  return text;
}

// The Linux process folder of the program whose command line starts with `start`, as
// Wine shows it; empty when there is none.
std::wstring LinuxProcessOf(const std::wstring& start) {
  WIN32_FIND_DATAW entry;
  HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &entry);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::wstring found;
  do {
    if (!std::iswdigit(entry.cFileName[0])) continue;
    std::wstring folder = std::wstring(L"Z:\\proc\\") + entry.cFileName;
    std::string commandLine = ReadAll(folder + L"\\cmdline");
    std::wstring wide(commandLine.begin(), commandLine.end());
    if (_wcsnicmp(wide.c_str(), start.c_str(), start.size()) == 0) found = folder;
  } while (found.empty() && FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

// User and system time of a Linux process, in seconds; -1 when it cannot be read.
double CpuSeconds(const std::wstring& processFolder) {
  std::string stat = ReadAll(processFolder + L"\\stat");
  std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(stat.substr(nameEnd + 2));
  std::string field;
  double ticks = 0;
  // After the name: state is field 3; utime and stime are fields 14 and 15.
  for (int number = 3; number <= 15 && fields >> field; ++number)
    if (number >= 14) ticks += std::strtod(field.c_str(), nullptr);
  return ticks / ClockTicksPerSecond;
}

double WallSeconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
  test::StagedFolder folder;
  test::WriteFileBytes(folder.File(L"ConnectInfo.ini"),
                       "[Main]\r\nStatus=Y\r\nSoftAPInfo=Y\r\nSoftAPName=K3307-NO-CONNECT\r\nSoftAPPassword=P0000031337\r\n"
                       "[WiFi]\r\nSSID=HomeNetwork\r\nPassword=homepass\r\nKey=RSNA_PSK\r\n");
  const std::wstring builder = L"\"" + folder.Builder() + L"\"";
  HANDLE wizard = bench::StartProcess(builder, folder.Path());
  if (!wizard) {
    std::printf("builder.exe did not start\n");
    return 1;
  }
  Sleep(SettleMilliseconds);
  std::wstring linuxWizard = LinuxProcessOf(folder.Builder());
  double cpuBefore = CpuSeconds(linuxWizard), wallBefore = WallSeconds();
  Sleep(MeasuredMilliseconds);
  double cpuAfter = CpuSeconds(linuxWizard), wallAfter = WallSeconds();

  bench::EndWizard(builder, folder.Path(), wizard);
  CloseHandle(wizard);

  if (cpuBefore < 0 || cpuAfter < 0) {
    std::printf("the wizard's CPU times could not be read\n");
    return 1;
  }
  double seconds = wallAfter - wallBefore;
  std::printf("hidden with the five-second check, over %.0f s: %.2f s of CPU, %.3f%% of one core (aim: under %.1f%%)\n",
              seconds, cpuAfter - cpuBefore, 100 * (cpuAfter - cpuBefore) / seconds, AimPercent);
  std::printf("  CPU time before the minute, start-up included: %.2f s\n", cpuBefore);
  return 0;
}
