#pragma once
#include <windows.h>
#include <wlanapi.h>

#include "sim/wlanapi/Scenario.h"

namespace k3307::wlansim {

// The service's answers in the platform's own layouts, each one block from AllocateBlock
// (nullptr when out of memory).

PWLAN_INTERFACE_INFO_LIST InterfaceList(const Scenario& scenario);
PWLAN_AVAILABLE_NETWORK_LIST AvailableNetworkList(const ScriptedInterface& adapter);
// The access points of the adapter, those of one network only when `ssid` is given,
// of one BSS type unless `type` is any.
PWLAN_BSS_LIST BssList(const ScriptedInterface& adapter, const DOT11_SSID* ssid, DOT11_BSS_TYPE type);

// The SSID as the platform carries it: the octets held (at most 32) and the length claimed.
DOT11_SSID ToDot11Ssid(const std::string& octets, ULONG length);

}  // namespace k3307::wlansim
