#pragma once
#include <winsock2.h>
#include <iphlpapi.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace k3307 {

// One IPv4 adapter as GetAdaptersInfo reported it. The address fields keep the platform's
// 16-byte dotted-quad texts; a missing gateway or DHCP server is all zero bytes.
struct AdapterEntry {
  std::int32_t index = 0;
  std::string name;
  std::string description;
  std::string macAddress;  // "00-1A-2B-3C-4D-5E"; empty for an address of length 0
  IP_ADDRESS_STRING ipAddress{};
  IP_ADDRESS_STRING subnetMask{};
  IP_ADDRESS_STRING gateway{};
  bool dhcpEnabled = false;
  IP_ADDRESS_STRING dhcpServer{};
  std::vector<IP_ADDRESS_STRING> dnsServers;
};

// A snapshot of the machine's IPv4 adapters, taken when the object is made and never
// refreshed; iteration is by ascending adapter index. Failures leave the snapshot
// (or an entry's DNS list) empty and write one line to standard error.
//
// The list can grow between the call that names the size it needs and the call that
// fills it: the size is asked for again, a few times at most (AdapterQueryAttempts).
class AdapterInfo {
 public:
  using Entries = std::map<std::int32_t, AdapterEntry>;
  // How the adapter list is asked for: GetAdaptersInfo, or a test's stand-in for it.
  using AdapterListQuery = ULONG(WINAPI*)(PIP_ADAPTER_INFO list, PULONG bytes);

  AdapterInfo();
  // The snapshot through another list query.
  explicit AdapterInfo(AdapterListQuery query);
  // The snapshot of adapter records already fetched, in the platform's linked order;
  // each entry's DNS servers still come from IP Helper.
  explicit AdapterInfo(const IP_ADAPTER_INFO* records);

  Entries::const_iterator begin() const { return FEntries.begin(); }
  Entries::const_iterator end() const { return FEntries.end(); }
  bool empty() const { return FEntries.empty(); }
  std::size_t size() const { return FEntries.size(); }

 private:
  void EnumAdapters(AdapterListQuery query);
  void AddAdapters(const IP_ADAPTER_INFO* records);
  static void EnumDnsServers(AdapterEntry& entry);

  Entries FEntries;
};

// How many times the adapter list is asked to fill a buffer of the size it named.
inline constexpr int AdapterQueryAttempts = 4;

// The pieces of an entry, from one record of the platform's lists.
std::string MacAddressText(const BYTE* address, UINT length);
// Everything but the DNS servers, which IP Helper lists per adapter.
AdapterEntry EntryFromRecord(const IP_ADAPTER_INFO& record);
// The servers from the first element up to the end or the first empty address.
std::vector<IP_ADDRESS_STRING> DnsServerList(const IP_ADDR_STRING* first);

}  // namespace k3307
