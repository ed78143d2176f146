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

// Growth in KiB over `times` expiries of `timer`, in three rounds after a warm-up: a leak
// grows alike in every round, a heap that is still settling less in each.
struct Growth {
  long rounds[3] = {-1, -1, -1};
  long Total() const { return rounds[0] < 0 || rounds[1] < 0 || rounds[2] < 0 ? -1 : rounds[0] + rounds[1] + rounds[2]; }
};

Growth GrowthOver(test::WizardProcess& wizard, const std::wstring& linux, test::WizardTimer timer, int times) {
  Expire(wizard, timer, WarmUp);
  Growth growth;
  long before = bench::ResidentKilobytes(linux);
  for (long& round : growth.rounds) {
    Expire(wizard, timer, times / 3);
    long after = bench::ResidentKilobytes(linux);
    round = before < 0 || after < 0 ? -1 : after - before;
    before = after;
  }
  return growth;
}

void Report(const char* what, int times, const Growth& growth) {
  std::printf("%d %s: %+ld KiB (%+.2f KiB each); by thirds %+ld, %+ld, %+ld KiB\n", times, what, growth.Total(),
              double(growth.Total()) / times, growth.rounds[0], growth.rounds[1], growth.rounds[2]);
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
  Growth checks = GrowthOver(wizard, linux, test::Recheck, Checks);
  Growth sends = GrowthOver(wizard, linux, test::Resend, Sends);
  if (start < 0 || checks.Total() < 0 || sends.Total() < 0) {
    std::printf("the wizard's resident size could not be read\n");
    return 1;
  }
  std::printf("resident size after the start: %ld KiB\n", start);
  Report("background checks", Checks, checks);
  Report("re-sends to the tablet", Sends, sends);
  return 0;
}
