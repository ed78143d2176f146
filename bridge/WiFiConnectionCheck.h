#pragma once
#include <string>

#include "bridge/WlanScoutManger.h"

namespace k3307::bridge {

// Scans now and reports the first connected network, tracing every record it looks at.
// The buffers are written only when the result is true, each with at most
// CheckWiFiConnectionBufferUnits units (BridgeExports.h).
bool CheckConnectedNetwork(const WlanScoutManger* scanner, wchar_t* ssid, wchar_t* authentication);

// The one trace line of a record.
std::wstring NetworkTraceLine(const WlanNetworkInfo& network);

}  // namespace k3307::bridge
