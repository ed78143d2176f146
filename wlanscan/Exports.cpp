// The library's exports: thin, never letting an exception out, handing off to the scanner.
#include <windows.h>

#include <cstdint>

#include "common/ExportGuard.h"
#include "wlanscan/NetworkScan.h"
#include "wlanscan/SsidConnector.h"
#include "wlanscan/WlanNetworkList.h"

namespace {

// Made when the library is attached to a process and freed, records included, when it is
// detached. An empty list allocates nothing, so making it cannot fail.
k3307::WlanNetworkList networks;

}  // namespace

extern "C" {

// The same list every time; its records stay valid until the next call.
k3307::WlanNetworkList* WINAPI Scan() {
  // Out of memory part-way: the list keeps what was gathered.
  k3307::Guarded("Scan", [] { k3307::ScanNetworks(networks); });
  return &networks;
}

bool WINAPI ConnetWithSSID(const wchar_t* ssid) {
  if (!ssid) return false;
  return k3307::Guarded("ConnetWithSSID", false, [&] { return k3307::ConnectWithSsid(ssid); });
}

// Wraps around on overflow, as the callers' integers do.
std::int32_t WINAPI TestAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // extern "C"
