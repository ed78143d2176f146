/*
 * Formats a connection request and its result code as one log entry and appends it to the path the
 * scenario gives. Optional pointers in the parameters are replaced by placeholder text before
 * formatting, and SSID octets are turned into printable ASCII. A failed append goes to the debug
 * output and is not returned to the caller.
 */
#include "sim/wlanapi/ConnectLog.h"

#include <algorithm>

#include "common/DebugOutput.h"
#include "common/LogFile.h"
#include "common/TextConversion.h"

namespace k3307::wlansim {
namespace {

std::string GuidText(const GUID& id) {
  return Format("{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1, id.Data2, id.Data3,
                id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6],
                id.Data4[7]);
}

}  // namespace

std::string EscapedOctets(const DOT11_SSID& ssid) {
  std::string out;
  // The length field can claim more than the array holds: a claim of 40 still reads only 32
  // octets.
  std::size_t length = std::min<std::size_t>(ssid.uSSIDLength, DOT11_SSID_MAX_LENGTH);
  for (std::size_t i = 0; i < length; ++i) {
    unsigned char octet = ssid.ucSSID[i];
    // A backslash is doubled and a quote becomes \x22, so neither can be taken for an escape or
    // for the end of the quoted log field.
    if (octet == '\\') out += "\\\\";
    else if (octet < 0x20 || octet > 0x7E || octet == '"') out += Format("\\x%02X", octet);
    else out += static_cast<char>(octet);
  }
  return out;
}

void LogConnectRequest(const Scenario& scenario, const GUID& interfaceId,
                       const WLAN_CONNECTION_PARAMETERS& parameters, DWORD result) {
  // An absent list is logged as none, which keeps it distinct from a list that is present with 0
  // entries.
  std::string bssids = parameters.pDesiredBssidList
                           ? std::to_string(parameters.pDesiredBssidList->uNumOfEntries)
                           : std::string("none");
  std::string line = Format("WlanConnect interface=%s mode=%d profile=\"%s\" ssid=\"%s\" bssType=%d bssids=%s flags=0x%lX result=%lu\n",
                            GuidText(interfaceId).c_str(), static_cast<int>(parameters.wlanConnectionMode),
                            ToUtf8(parameters.strProfile ? parameters.strProfile : L"").c_str(),
                            parameters.pDot11Ssid ? EscapedOctets(*parameters.pDot11Ssid).c_str() : "",
                            static_cast<int>(parameters.dot11BssType), bssids.c_str(), parameters.dwFlags, result);
  if (!AppendToLog(scenario.ConnectLogPath(), line)) DebugOut("wlanapi: cannot append to the connect log\n");
}

}  // namespace k3307::wlansim
