// What months of re-sends cost in memory: the wizard's re-send (the connection info file,
// then the remote-desktop file) done a few hundred times through the real TvInterface.dll
// against the simulated tablet, reporting the growth of the resident size and of the
// private bytes after a warm-up, in total and per send.
#include <windows.h>
#include <objbase.h>
#include <psapi.h>

#include <cstdio>
#include <string>

#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"
#include "common/UniqueHandle.h"
#include "devicelink/TvInterface.h"

namespace {

constexpr int WarmUpRounds = 20;
constexpr int MeasuredRounds = 400;

PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

void WriteText(const std::wstring& path, const std::string& text) {
  k3307::UniqueHandle file = k3307::OwnHandle(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD done = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
}

}  // namespace

// With "com-held" the program keeps COM started on its thread, so the library's own start
// and end of COM around each export never tear COM down: the difference shows what that
// churn costs.
int main(int argc, char** argv) {
  const bool comHeld = argc > 1 && std::string(argv[1]) == "com-held";
  if (comHeld) CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  const std::wstring base = k3307::DirectoryOf(k3307::ProgramDirectory());
  const std::wstring folder = base + L"\\bench-scratch\\resend";
  CreateDirectoryW((base + L"\\bench-scratch").c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  WriteText(folder + L"\\TabletSim.ini",
            "[Tablet]\r\nDevices=1\r\n[Device1]\r\nFriendlyName=K3307 Tablet\r\nFolder=tablet\r\n");
  SetEnvironmentVariableW(L"K3307_TABLET_SIM", (folder + L"\\TabletSim.ini").c_str());
  const std::wstring remoteDesktopInfo = folder + L"\\Info.ini";
  WriteText(remoteDesktopInfo, "[Server]\r\nName=base\r\nPort=6783\r\n");

  HMODULE library = LoadLibraryW((base + L"\\stage\\TvInterface.dll").c_str());
  auto setWiFi = k3307::Resolve<k3307::tvinterface::SetWiFiInfoFunction>(library, "SetWiFiInfo");
  auto reWriteRdInfo = k3307::Resolve<k3307::tvinterface::ReWriteRDInfoFunction>(library, "ReWriteRDInfo");
  if (!setWiFi || !reWriteRdInfo) {
    std::printf("TvInterface.dll or its exports are missing in the stage\n");
    return 1;
  }
  auto resend = [&] {
    setWiFi("Home", "secret pass", "RSNA_PSK");
    reWriteRdInfo(remoteDesktopInfo.c_str());
  };

  for (int round = 0; round < WarmUpRounds; ++round) resend();
  PROCESS_MEMORY_COUNTERS before = Memory();
  for (int round = 0; round < MeasuredRounds; ++round) resend();
  PROCESS_MEMORY_COUNTERS after = Memory();

  const double resident = static_cast<double>(after.WorkingSetSize) - static_cast<double>(before.WorkingSetSize);
  const double privateBytes = static_cast<double>(after.PagefileUsage) - static_cast<double>(before.PagefileUsage);
  std::printf("%d re-sends (SetWiFiInfo + ReWriteRDInfo) after %d to warm up%s\n", MeasuredRounds, WarmUpRounds,
              comHeld ? ", COM held by the caller" : "");
  std::printf("resident size: %.1f MB -> %.1f MB, growth %.1f KB (%.2f KB per re-send)\n",
              before.WorkingSetSize / 1048576.0, after.WorkingSetSize / 1048576.0, resident / 1024.0,
              resident / 1024.0 / MeasuredRounds);
  std::printf("private bytes: growth %.1f KB (%.2f KB per re-send)\n", privateBytes / 1024.0,
              privateBytes / 1024.0 / MeasuredRounds);
  std::printf("Background checks do not reach TvInterface; the wizard-level benchmark covers them.\n");

  DeleteFileW((k3307::ProgramDirectory() + L"\\ConnectInfo.ini").c_str());
  return 0;
}
