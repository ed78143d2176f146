#pragma once
#include <windows.h>
#include <wlanapi.h>

// The platform's hosted-network calls, which mingw-w64's wlanapi.h does not declare and
// some WLAN services do not export: they are resolved by name at run time.

namespace k3307::standin {

enum class HostedNetworkOpcode : int {
  ConnectionSettings = 0,
  SecuritySettings = 1,
  StationProfile = 2,
  Enable = 3,
};

struct HostedNetworkConnectionSettings {
  DOT11_SSID Ssid;
  DWORD MaxNumberOfPeers;
};

// The reason codes come back as a 32-bit enumeration.
using HostedNetworkReason = DWORD;

using WlanHostedNetworkSetPropertyProc = DWORD(WINAPI*)(HANDLE client, HostedNetworkOpcode opcode,
                                                        DWORD dataSize, void* data,
                                                        HostedNetworkReason* reason, void* reserved);
using WlanHostedNetworkSetSecondaryKeyProc = DWORD(WINAPI*)(HANDLE client, DWORD keyLength,
                                                            UCHAR* keyData, BOOL isPassPhrase,
                                                            BOOL persistent,
                                                            HostedNetworkReason* reason,
                                                            void* reserved);
using WlanHostedNetworkUsingProc = DWORD(WINAPI*)(HANDLE client, HostedNetworkReason* reason,
                                                  void* reserved);
using WlanOpenHandleProc = DWORD(WINAPI*)(DWORD clientVersion, void* reserved,
                                          DWORD* negotiatedVersion, HANDLE* client);
using WlanCloseHandleProc = DWORD(WINAPI*)(HANDLE client, void* reserved);

}  // namespace k3307::standin
