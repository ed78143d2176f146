#pragma once
#include <string>

namespace k3307::standin {

// What "-StartSoftAP" runs, read from [Info] of "ApHost.ini".
struct AccessPointRequest {
  std::wstring Ssid;
  std::wstring Key;
  std::wstring Index;
  std::wstring IndexName;
};

AccessPointRequest ReadAccessPointRequest(const std::wstring& settingsPath);

// Whether the request names an access point the platform can host: an SSID of 1 to 32
// octets and a passphrase of 8 to 63 printable ASCII characters; what is wrong is logged.
bool Usable(const AccessPointRequest& request);

// Sets the hosted network's name and passphrase, starts using it and keeps it up until a
// later "-StopSoftAP" asks this process to stop (the platform undoes WlanHostedNetworkStartUsing when
// the process ends). Returns the exit code; every failure is logged.
int RunAccessPoint(const AccessPointRequest& request);

// Asks a running "-StartSoftAP" host to stop its access point and waits for it to end.
int StopAccessPoint();

}  // namespace k3307::standin
