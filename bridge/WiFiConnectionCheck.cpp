#include "bridge/WiFiConnectionCheck.h"

#include <cwchar>

#include "bridge/BridgeExports.h"
#include "common/DebugOutput.h"

namespace k3307::bridge {
namespace {

// The record's fields are copied whole, terminators included, into the caller's buffers.
static_assert(CheckWiFiConnectionBufferUnits >= WlanSsidUnits &&
              CheckWiFiConnectionBufferUnits >= WlanAuthAlgorithmUnits);

// The record's text up to its terminator, never past its field.
template <std::size_t Units>
std::wstring FieldText(const wchar_t (&field)[Units]) {
  return std::wstring(field, wcsnlen(field, Units));
}

template <std::size_t Units>
void CopyField(wchar_t* target, const wchar_t (&field)[Units]) {
  std::wstring text = FieldText(field);
  wmemcpy(target, text.c_str(), text.size() + 1);
}

void TraceNetwork(const WlanNetworkInfo& network) {
  DebugOut(std::wstring(L"[K3307] -------- WiFi Information --------"));
  DebugOut(NetworkTraceLine(network));
  DebugOut(std::wstring(L"[K3307] -----------------------------------"));
}

}  // namespace

std::wstring NetworkTraceLine(const WlanNetworkInfo& network) {
  const auto& mac = network.MAC;
  return Format(L"SSID:%s    ", FieldText(network.SSID).c_str()) +
         Format(L"Connected:%s   ", network.Connected ? L"Yes" : L"No") +
         Format(L"Mac:%02x-%02x-%02x-%02x-%02x-%02x  ", mac[0], mac[1], mac[2], mac[3], mac[4],
                mac[5]) +
         Format(L"AuthAlgorithm:%s  ", FieldText(network.AuthAlgorithm).c_str());
}

bool CheckConnectedNetwork(const WlanScoutManger* scanner, wchar_t* ssid, wchar_t* authentication) {
  DebugOut(std::wstring(L"[K3307] CheckWiFiConnection"));
  // Without a usable scanner the base PC counts as not on Wi-Fi, which keeps the wizard
  // on its path for a PC without a connection.
  if (!scanner || !scanner->Usable()) return false;
  const WlanNetworkList* networks = scanner->Scan();
  if (!networks) return false;
  // The records belong to the scanner and change with its next scan: the texts are
  // copied before returning.
  for (const auto& network : *networks) {
    if (!network) continue;
    TraceNetwork(*network);
    if (network->Connected) {
      CopyField(ssid, network->SSID);
      CopyField(authentication, network->AuthAlgorithm);
      return true;
    }
  }
  return false;
}

}  // namespace k3307::bridge
