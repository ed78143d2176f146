// Times a send of the remote-desktop file (a replacement of the tablet's copy) through the
// real TvInterface.dll to a simulated tablet in use, 50,000 objects in nested folders below
// its standard folders, against the same send to a fresh tablet with those folders empty,
// taking turns; reports the medians, their ratio and the device calls of each send.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/effects/Timing.h"
#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"
#include "common/UniqueHandle.h"
#include "devicelink/TvInterface.h"
#include "sim/tablet/DeviceCalls.h"

namespace {

constexpr unsigned long FullTablet = 50000;
constexpr int Rounds = 15;

void WriteText(const std::wstring& path, const std::string& text) {
  k3307::UniqueHandle file = k3307::OwnHandle(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD done = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
}

// One tablet's settings in its own folder; the file that the sends replace is sent once.
struct Tablet {
  std::wstring Settings;
  std::vector<double> Times;  // milliseconds of each send
  LONG Calls = 0;
};

Tablet MakeTablet(const std::wstring& folder, unsigned long mediaObjects) {
  CreateDirectoryW(folder.c_str(), nullptr);
  WriteText(folder + L"\\TabletSim.ini", "[Tablet]\r\nDevices=1\r\n[Device1]\r\nFriendlyName=K3307 Tablet\r\n"
                                         "Folder=tablet\r\nMediaObjects=" + std::to_string(mediaObjects) + "\r\n");
  Tablet tablet;
  tablet.Settings = folder + L"\\TabletSim.ini";
  return tablet;
}

}  // namespace

using k3307::bench::Median;

int main() {
  const std::wstring base = k3307::DirectoryOf(k3307::ProgramDirectory());
  const std::wstring folder = base + L"\\bench-scratch\\crowded";
  CreateDirectoryW((base + L"\\bench-scratch").c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);

  HMODULE simulator = LoadLibraryW((base + L"\\stage\\TabletSim.dll").c_str());
  HMODULE library = LoadLibraryW((base + L"\\stage\\TvInterface.dll").c_str());
  auto send = k3307::Resolve<k3307::tvinterface::ReWriteRDInfoFunction>(library, "ReWriteRDInfo");
  auto calls = k3307::Resolve<k3307::tablet::DeviceCallsFunction>(simulator, k3307::tablet::DeviceCallsExport);
  if (!send || !calls) {
    std::printf("TvInterface.dll or TabletSim.dll is missing in the stage\n");
    return 1;
  }

  const std::wstring source = folder + L"\\Info.ini";
  WriteText(source, "[Server]\r\nName=base\r\nPort=6783\r\n");
  Tablet tablets[] = {MakeTablet(folder + L"\\fresh", 0), MakeTablet(folder + L"\\full", FullTablet)};
  for (Tablet& tablet : tablets) {  // the first send puts the file there
    SetEnvironmentVariableW(L"K3307_TABLET_SIM", tablet.Settings.c_str());
    send(source.c_str());
  }
  for (int round = 0; round < Rounds; ++round) {
    for (Tablet& tablet : tablets) {
      SetEnvironmentVariableW(L"K3307_TABLET_SIM", tablet.Settings.c_str());
      LONG before = calls();
      tablet.Times.push_back(k3307::bench::TimeRuns(1, [&](int) { send(source.c_str()); }).front());
      tablet.Calls = calls() - before;
    }
  }

  const Tablet& fresh = tablets[0];
  const Tablet& full = tablets[1];
  std::printf("replacing the tablet's copy, %d rounds taking turns:\n", Rounds);
  std::printf("fresh tablet: median %.2f ms, best %.2f ms, %ld device calls a send\n", Median(fresh.Times),
              *std::min_element(fresh.Times.begin(), fresh.Times.end()), fresh.Calls);
  std::printf("tablet with %lu objects: median %.2f ms, best %.2f ms, %ld device calls a send\n", FullTablet,
              Median(full.Times), *std::min_element(full.Times.begin(), full.Times.end()), full.Calls);
  std::printf("ratio full/fresh: medians %.2f\n", Median(full.Times) / Median(fresh.Times));
  DeleteFileW(source.c_str());
  return 0;
}
