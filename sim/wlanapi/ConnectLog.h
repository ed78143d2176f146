#pragma once
#include <windows.h>
#include <wlanapi.h>

#include <string>

#include "sim/wlanapi/Scenario.h"

namespace k3307::wlansim {

// Appends one line per WlanConnect request, accepted or not, to the scenario's connect
// log (UTF-8):
//   WlanConnect interface={GUID} mode=0 profile="Home" ssid="Home" bssType=1 bssids=none flags=0x0 result=0
// The SSID is shown as octets, with \xHH for those outside printable ASCII.
void LogConnectRequest(const Scenario& scenario, const GUID& interfaceId,
                       const WLAN_CONNECTION_PARAMETERS& parameters, DWORD result);

// The SSID octets in the log's notation.
std::string EscapedOctets(const DOT11_SSID& ssid);

}  // namespace k3307::wlansim
