#pragma once
#include <windows.h>
#include <wlanapi.h>

#include <memory>

namespace k3307 {

// The connected flag of an available-network entry; mingw's header does not name it.
inline constexpr DWORD WlanNetworkConnectedFlag = 0x1;

// Memory the WLAN service handed out goes back to it, on every path.
struct WlanMemoryDeleter {
  void operator()(void* memory) const {
    if (memory) WlanFreeMemory(memory);
  }
};
template <typename T>
using WlanMemory = std::unique_ptr<T, WlanMemoryDeleter>;

// A client handle of the WLAN service for the owner's lifetime. The queries answer with
// the service's own memory, or nullptr when the service refused.
class WlanClient {
 public:
  WlanClient();
  ~WlanClient();
  WlanClient(const WlanClient&) = delete;
  WlanClient& operator=(const WlanClient&) = delete;

  bool IsOpen() const { return FHandle != nullptr; }

  WlanMemory<WLAN_INTERFACE_INFO_LIST> Interfaces() const;
  WlanMemory<WLAN_AVAILABLE_NETWORK_LIST> AvailableNetworks(const GUID& interfaceId) const;
  // Every access point the service has cached, of any BSS type.
  WlanMemory<WLAN_BSS_LIST> AccessPoints(const GUID& interfaceId) const;
  // True when the service accepted the request.
  bool Connect(const GUID& interfaceId, const WLAN_CONNECTION_PARAMETERS& parameters) const;

 private:
  HANDLE FHandle = nullptr;
};

}  // namespace k3307
