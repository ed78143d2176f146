// The CPU the wizard uses while it waits hidden in the notification area, its five-second
// check running: started as on a PC that was set up before, on the network the tablet
// knows, and measured over a minute after the first check.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/support/StagedFolder.h"
#include "tests/support/TestPaths.h"

using namespace k3307;

namespace {

constexpr DWORD SettleMilliseconds = 5000;
constexpr DWORD MeasuredMilliseconds = 60000;
constexpr double AimPercent = 0.5;

double CpuSeconds(HANDLE process) {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return -1;
  auto seconds = [](FILETIME time) {
    return static_cast<double>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

double WallSeconds() {
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HANDLE Start(const std::wstring& commandLine, const std::wstring& directory) {
  std::wstring line = commandLine;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(), &startup, &process))
    return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

}  // namespace

int main() {
  test::StagedFolder folder;
  test::WriteFileBytes(folder.File(L"ConnectInfo.ini"),
                       "[Main]\r\nStatus=Y\r\nSoftAPInfo=Y\r\nSoftAPName=K3307-NO-CONNECT\r\nSoftAPPassword=P0000031337\r\n"
                       "[WiFi]\r\nSSID=HomeNetwork\r\nPassword=homepass\r\nKey=RSNA_PSK\r\n");
  const std::wstring builder = L"\"" + folder.Builder() + L"\"";
  HANDLE wizard = Start(builder, folder.Path());
  if (!wizard) {
    std::printf("builder.exe did not start\n");
    return 1;
  }
  Sleep(SettleMilliseconds);
  double cpuBefore = CpuSeconds(wizard), wallBefore = WallSeconds();
  Sleep(MeasuredMilliseconds);
  double cpuAfter = CpuSeconds(wizard), wallAfter = WallSeconds();

  HANDLE quit = Start(builder + L" -q", folder.Path());
  if (quit) {
    WaitForSingleObject(quit, 30000);
    CloseHandle(quit);
  }
  if (WaitForSingleObject(wizard, 30000) != WAIT_OBJECT_0) TerminateProcess(wizard, 1);
  CloseHandle(wizard);

  if (cpuBefore < 0 || cpuAfter < 0) {
    std::printf("the wizard's CPU times could not be read\n");
    return 1;
  }
  double percent = 100 * (cpuAfter - cpuBefore) / (wallAfter - wallBefore);
  std::printf("hidden with the five-second check, over %.0f s: %.3f s of CPU, %.3f%% of one core (aim: under %.1f%%)\n",
              wallAfter - wallBefore, cpuAfter - cpuBefore, percent, AimPercent);
  std::printf("  CPU time before the minute, start-up included: %.3f s\n", cpuBefore);
  return 0;
}
