/*
 * Asks the WLAN service to join a named network through a saved profile, on one interface after
 * another. ConnectOnInterface walks an interface's available networks and sums up the outcome as
 * an InterfaceAnswer; ConnectWithSsid folds these answers into one bool, where true means already
 * connected or a request accepted, not that a requested connection is up.
 */
#include "wlanscan/SsidConnector.h"

#include "wlanscan/SsidText.h"
#include "wlanscan/WlanClient.h"

namespace k3307 {
namespace {

enum class InterfaceAnswer { NoRequest, Requested, AlreadyConnected };

// A network without a saved profile has an empty profile name, which the service refuses;
// the next entry of the same network (the one with the profile) is then tried.
bool RequestConnection(const WlanClient& client, const GUID& interfaceId, WLAN_AVAILABLE_NETWORK& network) {
  WLAN_CONNECTION_PARAMETERS parameters{};
  parameters.wlanConnectionMode = wlan_connection_mode_profile;
  parameters.strProfile = network.strProfileName;
  // The parameters point into the caller's entry instead of copying it, so the network list must
  // stay alive until Connect returns.
  parameters.pDot11Ssid = &network.dot11Ssid;
  parameters.pDesiredBssidList = nullptr;
  parameters.dot11BssType = network.dot11BssType;
  parameters.dwFlags = 0;
  return client.Connect(interfaceId, parameters);
}

InterfaceAnswer ConnectOnInterface(const WlanClient& client, const GUID& interfaceId, std::wstring_view ssid) {
  auto networks = client.AvailableNetworks(interfaceId);
  if (!networks) return InterfaceAnswer::NoRequest;
  for (DWORD i = 0; i < networks->dwNumberOfItems; ++i) {
    WLAN_AVAILABLE_NETWORK& network = networks->Network[i];
    if (!SameNetworkName(SsidText(network.dot11Ssid), ssid)) continue;
    if (network.dwFlags & WlanNetworkConnectedFlag) return InterfaceAnswer::AlreadyConnected;
    if (RequestConnection(client, interfaceId, network)) return InterfaceAnswer::Requested;
  }
  return InterfaceAnswer::NoRequest;
}

}  // namespace

bool ConnectWithSsid(std::wstring_view ssid) {
  WlanClient client;
  if (!client.IsOpen()) return false;
  auto interfaces = client.Interfaces();
  if (!interfaces) return false;
  bool requested = false;
  for (DWORD i = 0; i < interfaces->dwNumberOfItems; ++i) {
    switch (ConnectOnInterface(client, interfaces->InterfaceInfo[i].InterfaceGuid, ssid)) {
      case InterfaceAnswer::AlreadyConnected: return true;
      // The loop goes on after a request, so the remaining interfaces are tried too; only
      // AlreadyConnected ends it early, and requests made before that stand.
      case InterfaceAnswer::Requested: requested = true; break;
      case InterfaceAnswer::NoRequest: break;
    }
  }
  return requested;
}

}  // namespace k3307
