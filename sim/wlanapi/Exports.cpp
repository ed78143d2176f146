// The scripted WLAN service: the calls the product makes, answered from the scenario
// file (README.md), with the platform's checks of handles and parameters.
#include <windows.h>
#include <wlanapi.h>

#include "common/DebugOutput.h"
#include "common/ExportGuard.h"
#include "sim/wlanapi/ConnectLog.h"
#include "sim/wlanapi/Replies.h"
#include "sim/wlanapi/ScenarioFile.h"
#include "sim/wlanapi/ServiceState.h"

using namespace k3307::wlansim;

namespace {

// The service speaks the first two versions of its interface.
constexpr DWORD HighestClientVersion = 2;

// Passes ownership of a reply block to the caller, who returns it through WlanFreeMemory. A null
// list means the allocation failed; the caller's pointer is then left as it was.
template <typename List>
DWORD Hand(List* list, List** out) {
  if (!list) return ERROR_NOT_ENOUGH_MEMORY;
  *out = list;
  return ERROR_SUCCESS;
}

// Why the service refuses a connection request it was otherwise able to take; 0 accepts.
DWORD RefusalOf(const ScriptedInterface& adapter, const WLAN_CONNECTION_PARAMETERS& parameters) {
  switch (parameters.wlanConnectionMode) {
    // The name must equal the profile of one of this adapter's scripted networks, case included. A
    // missing or empty name is a bad parameter, while an unknown one is reported as not found.
    case wlan_connection_mode_profile: {
      if (!parameters.strProfile || !*parameters.strProfile) return ERROR_INVALID_PARAMETER;
      for (const ScriptedNetwork& network : adapter.networks)
        if (network.profile == parameters.strProfile) return ERROR_SUCCESS;
      return ERROR_NOT_FOUND;
    }
    // Here strProfile only has to be present and not empty; its text is neither parsed nor
    // compared with the scripted networks.
    case wlan_connection_mode_temporary_profile:
      return parameters.strProfile && *parameters.strProfile ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    // Discovery needs an SSID to be given, but does not check that the adapter has a network with
    // it.
    case wlan_connection_mode_discovery_secure:
    case wlan_connection_mode_discovery_unsecure:
      return parameters.pDot11Ssid ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER;
    default:
      return ERROR_INVALID_PARAMETER;
  }
}

}  // namespace

extern "C" {

DWORD WINAPI WlanOpenHandle(DWORD dwClientVersion, PVOID pReserved, PDWORD pdwNegotiatedVersion,
                            PHANDLE phClientHandle) {
  if (pReserved || !pdwNegotiatedVersion || !phClientHandle) return ERROR_INVALID_PARAMETER;
  // Versions 1 and 2 are accepted and echoed back as the negotiated version; 0 and anything from 3
  // up are refused.
  if (dwClientVersion == 0 || dwClientVersion > HighestClientVersion) return ERROR_NOT_SUPPORTED;
  return k3307::Guarded("WlanOpenHandle", DWORD(ERROR_NOT_ENOUGH_MEMORY), [&]() -> DWORD {
    auto scenario = CurrentScenario();
    // The scripted failure is tested before a client is opened, so a failed open leaves no handle
    // to close and neither output is written.
    if (DWORD failure = scenario->Failure("WlanOpenHandle")) return failure;
    *phClientHandle = OpenClient(std::move(scenario));
    *pdwNegotiatedVersion = dwClientVersion;
    return ERROR_SUCCESS;
  });
}

DWORD WINAPI WlanCloseHandle(HANDLE hClientHandle, PVOID pReserved) {
  if (pReserved) return ERROR_INVALID_PARAMETER;
  // The scenario comes from the handle, not from the file, so this call answers from what the
  // client was opened with.
  auto scenario = ClientScenario(hClientHandle);
  if (!scenario) return ERROR_INVALID_HANDLE;
  // A scripted failure returns before CloseClient, so the handle stays open and still counts in
  // WlanSimOpenHandles.
  if (DWORD failure = scenario->Failure("WlanCloseHandle")) return failure;
  CloseClient(hClientHandle);
  return ERROR_SUCCESS;
}

DWORD WINAPI WlanEnumInterfaces(HANDLE hClientHandle, PVOID pReserved, PWLAN_INTERFACE_INFO_LIST* ppInterfaceList) {
  if (pReserved || !ppInterfaceList) return ERROR_INVALID_PARAMETER;
  auto scenario = ClientScenario(hClientHandle);
  if (!scenario) return ERROR_INVALID_HANDLE;
  if (DWORD failure = scenario->Failure("WlanEnumInterfaces")) return failure;
  return Hand(InterfaceList(*scenario), ppInterfaceList);
}

DWORD WINAPI WlanGetAvailableNetworkList(HANDLE hClientHandle, const GUID* pInterfaceGuid, DWORD /*dwFlags*/,
                                         PVOID pReserved, PWLAN_AVAILABLE_NETWORK_LIST* ppAvailableNetworkList) {
  if (pReserved || !pInterfaceGuid || !ppAvailableNetworkList) return ERROR_INVALID_PARAMETER;
  auto scenario = ClientScenario(hClientHandle);
  if (!scenario) return ERROR_INVALID_HANDLE;
  // The pointer refers into the scenario, which the local shared pointer keeps alive until the
  // reply has been built.
  const ScriptedInterface* adapter = scenario->FindInterface(*pInterfaceGuid);
  if (!adapter) return ERROR_NOT_FOUND;
  // The adapter is looked up first because its own failure code takes precedence over the
  // service-wide one. An unknown GUID therefore gives ERROR_NOT_FOUND even when a failure is
  // scripted.
  if (DWORD failure = scenario->Failure("WlanGetAvailableNetworkList", adapter)) return failure;
  return Hand(AvailableNetworkList(*adapter), ppAvailableNetworkList);
}

// The security flag is not modelled: access points carry no security of their own.
DWORD WINAPI WlanGetNetworkBssList(HANDLE hClientHandle, const GUID* pInterfaceGuid, const PDOT11_SSID pDot11Ssid,
                                   DOT11_BSS_TYPE dot11BssType, WINBOOL /*bSecurityEnabled*/, PVOID pReserved,
                                   PWLAN_BSS_LIST* ppWlanBssList) {
  if (pReserved || !pInterfaceGuid || !ppWlanBssList) return ERROR_INVALID_PARAMETER;
  // A caller can put any number in the enum; only 1 (infrastructure), 2 (independent) and 3 (any)
  // pass.
  if (dot11BssType < dot11_BSS_type_infrastructure || dot11BssType > dot11_BSS_type_any)
    return ERROR_INVALID_PARAMETER;
  auto scenario = ClientScenario(hClientHandle);
  if (!scenario) return ERROR_INVALID_HANDLE;
  const ScriptedInterface* adapter = scenario->FindInterface(*pInterfaceGuid);
  if (!adapter) return ERROR_NOT_FOUND;
  if (DWORD failure = scenario->Failure("WlanGetNetworkBssList", adapter)) return failure;
  return Hand(BssList(*adapter, pDot11Ssid, dot11BssType), ppWlanBssList);
}

DWORD WINAPI WlanConnect(HANDLE hClientHandle, const GUID* pInterfaceGuid,
                         const PWLAN_CONNECTION_PARAMETERS pConnectionParameters, PVOID pReserved) {
  if (pReserved || !pInterfaceGuid || !pConnectionParameters) return ERROR_INVALID_PARAMETER;
  auto scenario = ClientScenario(hClientHandle);
  if (!scenario) return ERROR_INVALID_HANDLE;
  const ScriptedInterface* adapter = scenario->FindInterface(*pInterfaceGuid);
  if (!adapter) return ERROR_NOT_FOUND;
  DWORD result = RefusalOf(*adapter, *pConnectionParameters);
  // A scripted failure applies only to a request that would otherwise be accepted, so a bad
  // profile name keeps its own error code.
  if (result == ERROR_SUCCESS) result = scenario->Failure("WlanConnect", adapter);
  // Logging comes last so that the entry carries the final result. Requests with a bad argument,
  // handle or adapter have returned by now and leave no entry.
  k3307::Guarded("WlanConnect", [&] { LogConnectRequest(*scenario, *pInterfaceGuid, *pConnectionParameters, result); });
  return result;
}

VOID WINAPI WlanFreeMemory(PVOID pMemory) {
  // Null is ignored; a pointer that FreeBlock does not accept is only reported, as this call has
  // no result to return.
  if (pMemory && !FreeBlock(pMemory))
    k3307::DebugOut("wlanapi: WlanFreeMemory of memory the service did not hand out\n");
}

// For tests: what callers have not given back yet.
DWORD WINAPI WlanSimOpenHandles() { return OpenClientCount(); }
DWORD WINAPI WlanSimLiveBlocks() { return LiveBlockCount(); }

}  // extern "C"
