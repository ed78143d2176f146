// Scan against the scripted WLAN service with growing numbers of networks and access
// points (four access points per network, in the service's order), and the service's own
// share of the time: the same platform calls without the scanner.
#include <windows.h>
#include <wlanapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"
#include "tests/sim/ScriptedWlan.h"
#include "wlanscan/WlanNetworkList.h"

namespace {

using namespace k3307;

constexpr int Repeats = 20;

// Builds the scenario as text, networks first and then access points. Every value derives from the
// index, so equal sizes give identical text.
std::string ScenarioText(int networks, int accessPoints) {
  std::string text = "[Interface]\n";
  for (int i = 0; i < networks; ++i)
    text += Format("[Network]\nSSID=Network-%04d\nFlags=%d\nSignalQuality=%d\nAuthAlgorithm=7\nProfile=Network-%04d\n",
                   i, i == 0 ? 3 : 0, 20 + i % 80, i);
  // The integer division spreads the access points over the networks in consecutive groups: with
  // 50 and 200, indexes 0 to 3 name network 0 and 4 to 7 name network 1. The last two BSSID bytes
  // carry the index, so addresses stay distinct up to 65536 access points; 3999 becomes 0F-9F.
  for (int i = 0; i < accessPoints; ++i)
    text += Format("[AccessPoint]\nSSID=Network-%04d\nBSSID=02-00-00-00-%02X-%02X\nLinkQuality=%d\n",
                   i * networks / accessPoints, (i >> 8) & 0xFF, i & 0xFF, 10 + i % 90);
  return text;
}

double Now() {
  // Queried on the first call only; the frequency does not change while the system runs.
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

template <typename Work>
double MedianMs(Work work) {
  std::vector<double> times;
  for (int i = 0; i < Repeats; ++i) {
    double start = Now();
    work();
    times.push_back(Now() - start);
  }
  std::sort(times.begin(), times.end());
  // With 20 repeats this is times[10], the upper of the two middle values, so a slow first run
  // hardly matters.
  return times[times.size() / 2];
}

// The service's calls that one Scan makes, without the scanner's work.
void ServiceOnly(HMODULE service) {
  // The static pointers are looked up on the first call and kept, so later runs time the service
  // calls and not the lookups. They stay bound to the module passed first.
  static auto open = Resolve<decltype(&WlanOpenHandle)>(service, "WlanOpenHandle");
  static auto close = Resolve<decltype(&WlanCloseHandle)>(service, "WlanCloseHandle");
  static auto enumerate = Resolve<decltype(&WlanEnumInterfaces)>(service, "WlanEnumInterfaces");
  static auto networks = Resolve<decltype(&WlanGetAvailableNetworkList)>(service, "WlanGetAvailableNetworkList");
  static auto bss = Resolve<decltype(&WlanGetNetworkBssList)>(service, "WlanGetNetworkBssList");
  static auto release = Resolve<decltype(&WlanFreeMemory)>(service, "WlanFreeMemory");
  DWORD version;
  HANDLE handle;
  open(1, nullptr, &version, &handle);
  PWLAN_INTERFACE_INFO_LIST interfaces;
  enumerate(handle, nullptr, &interfaces);
  for (DWORD i = 0; i < interfaces->dwNumberOfItems; ++i) {
    PWLAN_AVAILABLE_NETWORK_LIST available;
    PWLAN_BSS_LIST accessPoints;
    // The service allocates each list, and the caller has to hand it back through WlanFreeMemory;
    // the pointer is released only when the call reported success.
    if (networks(handle, &interfaces->InterfaceInfo[i].InterfaceGuid, 0, nullptr, &available) == 0) release(available);
    if (bss(handle, &interfaces->InterfaceInfo[i].InterfaceGuid, nullptr, dot11_BSS_type_any, FALSE, nullptr,
            &accessPoints) == 0)
      release(accessPoints);
  }
  // Released after the loop, because the loop reads the interface GUIDs from this list.
  release(interfaces);
  close(handle, nullptr);
}

}  // namespace

int main() {
  HMODULE scout = test::LoadStagedLibrary(L"WlanScout.dll");
  // Finds the module only if it is already loaded in the process and adds no reference to it.
  HMODULE service = GetModuleHandleW(L"wlanapi.dll");
  auto scan = scout ? Resolve<ScanProc>(scout, "Scan") : nullptr;
  // The WlanSimLiveBlocks export marks the scripted service, so the bench refuses to run against
  // the platform's own wlanapi.dll.
  if (!scan || !service || !Resolve<FARPROC>(service, "WlanSimLiveBlocks")) {
    std::fprintf(stderr, "WlanScout.dll or the scripted wlanapi.dll is not staged\n");
    return 1;
  }
  // "scanner ms" is Scan less the service's calls: the library's own work.
  std::printf("%-22s %8s %10s %11s %11s %8s\n", "networks/accesspoints", "records", "Scan ms", "service ms",
              "scanner ms", "growth");
  // Holds the scan time of the smallest size, set in the first round. Growth is measured against
  // it: the first row shows 1.0x, and a scan whose time rose in step with the networks would show
  // 20x at 1000, since 1000 / 50 = 20.
  double base = 0;
  const int sizes[][2] = {{50, 200}, {100, 400}, {200, 800}, {500, 2000}, {1000, 4000}};
  for (const auto& size : sizes) {
    // Must exist before the scan below and lasts for one round, so both timings see the same
    // networks.
    test::WlanScenario scenario(ScenarioText(size[0], size[1]));
    std::size_t records = scan()->size();  // also reads the scenario once
    double scanMs = MedianMs([&] { scan(); });
    double serviceMs = MedianMs([&] { ServiceOnly(service); });
    if (base == 0) base = scanMs;
    std::printf("%10d/%-11d %8zu %10.3f %11.3f %11.3f %7.1fx\n", size[0], size[1], records, scanMs, serviceMs,
                scanMs - serviceMs, scanMs / base);
  }
  return 0;
}
