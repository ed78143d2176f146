// The wizard's resident size over months in the notification area, compressed: a few
// thousand background checks and a few hundred re-sends to the simulated tablet, each
// posted as the expiry of its timer, on a PC that was set up before. A process that lives
// for months must end each of them where it began.
#include <windows.h>

#include <cstdio>
#include <string>

#include "bench/app/LinuxProcess.h"
#include "tests/app/RemoteDesktopFile.h"
#include "tests/app/WizardProcess.h"
#include "tests/support/StagedFolder.h"
#include "tests/support/TestPaths.h"

using namespace k3307;

namespace {

constexpr int Checks = 3000;
constexpr int Sends = 300;
// Posted in batches, each followed by a wait until the wizard has handled them.
constexpr int Batch = 50;
// Warm-up rounds before the first reading: first uses fill caches that are not growth.
constexpr int WarmUp = 20;

void Expire(test::WizardProcess& wizard, test::WizardTimer timer, int times) {
  for (int done = 0; done < times; done += Batch) {
    for (int i = done; i < times && i < done + Batch; ++i) PostMessageW(wizard.Form(), WM_TIMER, timer, 0);
    wizard.Settle();
  }
}

// Growth in KiB over `times` expiries of `timer`, after a warm-up.
long GrowthOver(test::WizardProcess& wizard, const std::wstring& linux, test::WizardTimer timer, int times) {
  Expire(wizard, timer, WarmUp);
  long before = bench::ResidentKilobytes(linux);
  Expire(wizard, timer, times);
  long after = bench::ResidentKilobytes(linux);
  return before < 0 || after < 0 ? -1 : after - before;
}

}  // namespace

int main() {
  test::RemoteDesktopFile remoteDesktop;
  test::StagedFolder folder;
  test::WriteFileBytes(folder.File(L"ConnectInfo.ini"),
                       "[Main]\r\nStatus=Y\r\nSoftAPInfo=Y\r\nSoftAPName=K3307-NO-CONNECT\r\nSoftAPPassword=P0000031337\r\n"
                       "[WiFi]\r\nSSID=HomeNetwork\r\nPassword=homepass\r\nKey=RSNA_PSK\r\n");
  test::WizardProcess wizard(folder);
  if (!wizard.Ready()) {
    std::printf("builder.exe did not start\n");
    return 1;
  }
  std::wstring linux = bench::LinuxProcessOf(folder.Builder());
  long start = bench::ResidentKilobytes(linux);
  long checks = GrowthOver(wizard, linux, test::Recheck, Checks);
  long sends = GrowthOver(wizard, linux, test::Resend, Sends);
  if (start < 0 || checks < 0 || sends < 0) {
    std::printf("the wizard's resident size could not be read\n");
    return 1;
  }
  std::printf("resident size after the start: %ld KiB\n", start);
  std::printf("%d background checks: %+ld KiB (%+.2f KiB each)\n", Checks, checks, double(checks) / Checks);
  std::printf("%d re-sends to the tablet: %+ld KiB (%+.2f KiB each)\n", Sends, sends, double(sends) / Sends);
  return 0;
}
