/*
 * Reads the adapters from the IP Helper API and stores them in the settings file. ListAdapters
 * walks the linked list that ReadAddresses fetched, and WriteAdapterList turns the result into
 * numbered keys followed by their count. A failed query is logged and then looks like a PC without
 * adapters: the list is empty and a count of 0 is written.
 */
#include "standins/ApHost/AdapterListing.h"

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include "common/ApHostContract.h"
#include "common/DebugOutput.h"
#include "common/TextConversion.h"
#include "standins/ApHost/HostLog.h"

namespace k3307::standin {
namespace {

// The list may grow between the size query and the read: ask again a few times.
std::vector<unsigned char> ReadAddresses() {
  ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
  ULONG bytes = 16 * 1024;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::vector<unsigned char> buffer(bytes);
    // On overflow the call puts the size it needs into bytes, and the next pass allocates that
    // much.
    ULONG result = GetAdaptersAddresses(AF_UNSPEC, flags, nullptr,
                                        reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &bytes);
    if (result == ERROR_SUCCESS) return buffer;
    // No addresses at all is an ordinary answer, so nothing is logged.
    if (result == ERROR_NO_DATA) return {};
    if (result != ERROR_BUFFER_OVERFLOW) {
      HostLog(Format(L"-GetDevices: GetAdaptersAddresses failed: %lu", result));
      return {};
    }
  }
  HostLog(L"-GetDevices: GetAdaptersAddresses kept growing");
  return {};
}

}  // namespace

std::vector<ListedAdapter> ListAdapters() {
  std::vector<ListedAdapter> adapters;
  // The entries and their strings point into this buffer, so it must live until the loop has
  // copied them.
  std::vector<unsigned char> buffer = ReadAddresses();
  if (buffer.empty()) return adapters;
  for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter;
       adapter = adapter->Next) {
    if (adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
    std::wstring identifier = ToWide(adapter->AdapterName);
    // Only the opening brace goes: "{12AB-34}" becomes "12AB-34}".
    if (!identifier.empty() && identifier[0] == L'{') identifier.erase(0, 1);
    adapters.push_back({adapter->Description ? adapter->Description : L"", identifier});
  }
  return adapters;
}

bool WriteAdapterList(const std::wstring& settingsPath, const std::vector<ListedAdapter>& adapters) {
  auto write = [&](const std::wstring& key, const std::wstring& value) {
    if (WritePrivateProfileStringW(aphost::Section, key.c_str(), value.c_str(), settingsPath.c_str())) return true;
    HostLog(Format(L"-GetDevices: writing [Info] %s failed: %lu", key.c_str(), GetLastError()));
    return false;
  };
  // The &= does not short-circuit, so a failed entry is logged and the remaining ones are still
  // written.
  bool written = true;
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    written &= write(aphost::AdapterNameKey(static_cast<int>(i)), adapters[i].DisplayName);
    written &= write(aphost::AdapterIdentifierKey(static_cast<int>(i)), adapters[i].Identifier);
  }
  // Count last: a reader that sees it finds every entry it counts.
  written &= write(aphost::CountKey, std::to_wstring(adapters.size()));
  return written;
}

}  // namespace k3307::standin
