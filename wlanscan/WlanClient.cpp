/*
 * Holds one WLAN service handle from construction to destruction and passes it to each request.
 * The queries put the list the service allocated straight into a WlanMemory owner, which frees it.
 * Error codes are dropped: a failed query gives an empty owner, a failed Connect false.
 */
#include "wlanscan/WlanClient.h"

namespace k3307 {
namespace {

// The first version of the service's interface is all the scanner needs.
constexpr DWORD ClientVersion = 1;

}  // namespace

WlanClient::WlanClient() {
  DWORD negotiated = 0;
  HANDLE handle = nullptr;
  // FHandle is set only on success, so null marks a failed open for IsOpen and the destructor.
  if (WlanOpenHandle(ClientVersion, nullptr, &negotiated, &handle) == ERROR_SUCCESS) FHandle = handle;
}

WlanClient::~WlanClient() {
  if (FHandle) WlanCloseHandle(FHandle, nullptr);
}

WlanMemory<WLAN_INTERFACE_INFO_LIST> WlanClient::Interfaces() const {
  PWLAN_INTERFACE_INFO_LIST list = nullptr;
  // An empty owner means the call failed; a successful list can still hold zero interfaces.
  if (WlanEnumInterfaces(FHandle, nullptr, &list) != ERROR_SUCCESS) return {};
  return WlanMemory<WLAN_INTERFACE_INFO_LIST>(list);
}

WlanMemory<WLAN_AVAILABLE_NETWORK_LIST> WlanClient::AvailableNetworks(const GUID& interfaceId) const {
  PWLAN_AVAILABLE_NETWORK_LIST list = nullptr;
  if (WlanGetAvailableNetworkList(FHandle, &interfaceId, 0, nullptr, &list) != ERROR_SUCCESS) return {};
  return WlanMemory<WLAN_AVAILABLE_NETWORK_LIST>(list);
}

WlanMemory<WLAN_BSS_LIST> WlanClient::AccessPoints(const GUID& interfaceId) const {
  PWLAN_BSS_LIST list = nullptr;
  // The null SSID keeps the list from being narrowed to one network name.
  if (WlanGetNetworkBssList(FHandle, &interfaceId, nullptr, dot11_BSS_type_any, FALSE, nullptr,
                            &list) != ERROR_SUCCESS)
    return {};
  return WlanMemory<WLAN_BSS_LIST>(list);
}

bool WlanClient::Connect(const GUID& interfaceId, const WLAN_CONNECTION_PARAMETERS& parameters) const {
  // The declaration takes the parameters through a non-const pointer; the service only reads them.
  auto request = const_cast<WLAN_CONNECTION_PARAMETERS*>(&parameters);
  return WlanConnect(FHandle, &interfaceId, request, nullptr) == ERROR_SUCCESS;
}

}  // namespace k3307
