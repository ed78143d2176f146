// Sends a 100 MB file to the simulated tablet through the real TvInterface.dll and copies
// the same file with CopyFileW on the same disk, then reports the times, their ratio and
// the transfer's peak memory above the process's baseline.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"
#include "common/UniqueHandle.h"
#include "devicelink/TvInterface.h"

namespace {

constexpr std::size_t FileBytes = 100u * 1024 * 1024;
constexpr int Rounds = 7;

// The counter's frequency is fixed while the system runs, so one query on the first call is
// enough. Only differences between two results mean anything.
double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The counters start zeroed, so a failed query reads as zero sizes instead of leftover stack
// contents.
PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters;
}

void WriteSource(const std::wstring& path) {
  k3307::UniqueHandle file = k3307::OwnHandle(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::vector<char> block(1024 * 1024);
  // Writes whole blocks of 1 MiB, 100 of them here; a FileBytes that is not a multiple of the
  // block would be overshot.
  for (std::size_t written = 0; written < FileBytes; written += block.size()) {
    // The cast keeps bits 24 to 31 of the product, so the bytes depend on the file offset and are
    // the same in every run: offset 0 gives 0, offset 1 gives 0x9E.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((written + i) * 2654435761u >> 24);
    DWORD done = 0;
    WriteFile(file.get(), block.data(), static_cast<DWORD>(block.size()), &done, nullptr);
  }
}

// Folder=tablet has to agree with the path under which main looks for the arrived file.
void WriteSettings(const std::wstring& folder) {
  std::string text = "[Tablet]\r\nDevices=1\r\n[Device1]\r\nFriendlyName=K3307 Tablet\r\nFolder=tablet\r\n";
  k3307::UniqueHandle file = k3307::OwnHandle(CreateFileW((folder + L"\\TabletSim.ini").c_str(), GENERIC_WRITE, 0,
                                                        nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD done = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
}

// Sorts its own copy, so the caller's times keep their order. The list must not be empty; for 7
// rounds it picks index 3, the true middle, while an even count would give the upper of the two
// middle values.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const std::wstring base = k3307::DirectoryOf(k3307::ProgramDirectory());
  const std::wstring folder = base + L"\\bench-scratch\\devicelink";
  // CreateDirectoryW makes one level at a time, so the parent comes first. On a later run both
  // calls fail because the folders exist, which does no harm.
  CreateDirectoryW((base + L"\\bench-scratch").c_str(), nullptr);
  CreateDirectoryW(folder.c_str(), nullptr);
  WriteSettings(folder);
  SetEnvironmentVariableW(L"K3307_TABLET_SIM", (folder + L"\\TabletSim.ini").c_str());

  HMODULE library = LoadLibraryW((base + L"\\stage\\TvInterface.dll").c_str());
  auto send = k3307::Resolve<k3307::tvinterface::ReWriteRDInfoFunction>(library, "ReWriteRDInfo");
  if (!send) {
    std::printf("TvInterface.dll or its ReWriteRDInfo is missing in the stage\n");
    return 1;
  }

  // Named as the remote-desktop file, so every round replaces the tablet's copy.
  const std::wstring source = folder + L"\\Info.ini";
  const std::wstring copy = folder + L"\\copy.bin";
  WriteSource(source);

  std::vector<double> transfers, copies;
  SIZE_T peakAbove = 0, peakPrivateAbove = 0;
  // Sends and copies alternate, so a change in the machine's load over the run touches both sets
  // of times.
  for (int round = 0; round < Rounds; ++round) {
    PROCESS_MEMORY_COUNTERS before = Memory();
    double start = Seconds();
    send(source.c_str());
    transfers.push_back(Seconds() - start);
    PROCESS_MEMORY_COUNTERS after = Memory();
    if (round == 0) {  // the process's peaks are for its whole life: only the first round tells
      // A lifetime peak is never below an earlier current size, so with both readings good this
      // unsigned subtraction cannot wrap.
      peakAbove = after.PeakWorkingSetSize - before.WorkingSetSize;
      peakPrivateAbove = after.PeakPagefileUsage - before.PagefileUsage;
    }

    start = Seconds();
    // FALSE lets each round after the first overwrite the copy left by the round before.
    BOOL copied = CopyFileW(source.c_str(), copy.c_str(), FALSE);
    copies.push_back(Seconds() - start);
    if (!copied) std::printf("CopyFileW failed: %lu\n", GetLastError());
  }

  // Zeroed first, so a file that never arrived is reported as 0 bytes. The low half of the size is
  // enough, as 104,857,600 is far below 4 GiB.
  WIN32_FILE_ATTRIBUTE_DATA sent = {};
  GetFileAttributesExW((folder + L"\\tablet\\Info.ini").c_str(), GetFileExInfoStandard, &sent);
  std::printf("file: %zu MB, device buffer 256 KiB; arrived on the tablet: %lu bytes\n", FileBytes >> 20,
              sent.nFileSizeLow);
  // FileBytes >> 20 is 100, so a median of 0.5 s prints as 200 MB/s.
  std::printf("transfer: best %.3f s, median %.3f s (%.0f MB/s)\n", *std::min_element(transfers.begin(), transfers.end()),
              Median(transfers), (FileBytes >> 20) / Median(transfers));
  std::printf("CopyFileW: best %.3f s, median %.3f s (%.0f MB/s)\n", *std::min_element(copies.begin(), copies.end()),
              Median(copies), (FileBytes >> 20) / Median(copies));
  // Above 1 means that the transfer took longer than the plain copy.
  std::printf("ratio transfer/CopyFileW: medians %.2f, best times %.2f\n", Median(transfers) / Median(copies),
              *std::min_element(transfers.begin(), transfers.end()) / *std::min_element(copies.begin(), copies.end()));
  std::printf("transfer peak memory above baseline: working set %.2f MB, private %.2f MB\n",
              peakAbove / 1048576.0, peakPrivateAbove / 1048576.0);

  DeleteFileW(source.c_str());
  DeleteFileW(copy.c_str());
  return 0;
}
