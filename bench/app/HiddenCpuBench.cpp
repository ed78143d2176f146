// The CPU the wizard uses while it waits hidden in the notification area, its five-second
// check running: started as on a PC that was set up before, on the network the tablet
// knows, and measured over a minute after the first check. The figures come from the
// Linux process behind the program (through Wine's Z: drive): GetProcessTimes of another
// process does not advance under Wine.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/app/LinuxProcess.h"
#include "bench/app/WizardProcesses.h"
#include "tests/support/StagedFolder.h"
#include "tests/support/TestPaths.h"

using namespace k3307;

namespace {

constexpr DWORD SettleMilliseconds = 5000;
constexpr DWORD MeasuredMilliseconds = 60000;
constexpr double AimPercent = 0.5;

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
  std::wstring linuxWizard = bench::LinuxProcessOf(folder.Builder());
  double cpuBefore = bench::CpuSeconds(linuxWizard), wallBefore = WallSeconds();
  Sleep(MeasuredMilliseconds);
  double cpuAfter = bench::CpuSeconds(linuxWizard), wallAfter = WallSeconds();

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
