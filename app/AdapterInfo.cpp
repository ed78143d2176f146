#include "app/AdapterInfo.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "common/DebugOutput.h"

namespace k3307 {
namespace {

// IP Helper's answers live in zero-filled blocks of the process heap for one query.
struct HeapFreer {
  void operator()(void* block) const { HeapFree(GetProcessHeap(), 0, block); }
};
using HeapBlock = std::unique_ptr<BYTE, HeapFreer>;

HeapBlock AllocateZeroed(ULONG size) {
  return HeapBlock(static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size)));
}

// The inventory's diagnostics go to standard error, never to the user.
void Report(const std::string& line) { std::fputs(line.c_str(), stderr); }

void CopyAddress(IP_ADDRESS_STRING& to, const IP_ADDRESS_STRING& from) { std::memcpy(&to, &from, sizeof to); }

void ReportQueryError(DWORD code) { Report(Format("EnumAdapters error. Code: %d\n", static_cast<int>(code))); }

// The adapter list in a heap block, or an empty block after a diagnostic.
HeapBlock FetchAdapterRecords(AdapterInfo::AdapterListQuery query) {
  ULONG size = 0;
  DWORD answer = query(nullptr, &size);
  if (answer != ERROR_SUCCESS && answer != ERROR_BUFFER_OVERFLOW) {
    ReportQueryError(answer);
    return {};
  }
  // Each overflow names the size the list needs now; after the last attempt the list is
  // taken to grow for ever.
  for (int attempt = 0; answer == ERROR_BUFFER_OVERFLOW; ++attempt) {
    if (attempt == AdapterQueryAttempts) {
      ReportQueryError(answer);
      return {};
    }
    HeapBlock buffer = AllocateZeroed(size);
    if (!buffer) break;
    answer = query(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.get()), &size);
    if (answer == ERROR_SUCCESS) return buffer;
    if (answer != ERROR_BUFFER_OVERFLOW) {
      ReportQueryError(answer);
      return {};
    }
  }
  Report(Format("Can't allocate memory on heap (%d bytes): EnumAdapters\n", static_cast<int>(size)));
  return {};
}

}  // namespace

std::string MacAddressText(const BYTE* address, UINT length) {
  // A record never holds more than its array, whatever length it claims.
  if (length > MAX_ADAPTER_ADDRESS_LENGTH) length = MAX_ADAPTER_ADDRESS_LENGTH;
  std::string text;
  for (UINT i = 0; i < length; ++i) {
    if (i > 0) text += '-';
    text += Format("%02X", address[i]);
  }
  return text;
}

AdapterEntry EntryFromRecord(const IP_ADAPTER_INFO& record) {
  AdapterEntry entry;
  entry.index = static_cast<std::int32_t>(record.Index);
  entry.name.assign(record.AdapterName, strnlen(record.AdapterName, sizeof record.AdapterName));
  entry.description.assign(record.Description, strnlen(record.Description, sizeof record.Description));
  entry.macAddress = MacAddressText(record.Address, record.AddressLength);
  CopyAddress(entry.ipAddress, record.IpAddressList.IpAddress);
  CopyAddress(entry.subnetMask, record.IpAddressList.IpMask);
  if (record.GatewayList.IpAddress.String[0] != '\0') CopyAddress(entry.gateway, record.GatewayList.IpAddress);
  entry.dhcpEnabled = record.DhcpEnabled != 0;
  if (entry.dhcpEnabled) CopyAddress(entry.dhcpServer, record.DhcpServer.IpAddress);
  return entry;
}

std::vector<IP_ADDRESS_STRING> DnsServerList(const IP_ADDR_STRING* first) {
  std::vector<IP_ADDRESS_STRING> servers;
  for (const IP_ADDR_STRING* server = first; server && server->IpAddress.String[0] != '\0'; server = server->Next)
    servers.push_back(server->IpAddress);
  return servers;
}

AdapterInfo::AdapterInfo() : AdapterInfo(&GetAdaptersInfo) {}

AdapterInfo::AdapterInfo(AdapterListQuery query) { EnumAdapters(query); }

AdapterInfo::AdapterInfo(const IP_ADAPTER_INFO* records) { AddAdapters(records); }

void AdapterInfo::EnumAdapters(AdapterListQuery query) {
  FEntries.clear();
  HeapBlock records = FetchAdapterRecords(query);
  if (records) AddAdapters(reinterpret_cast<const IP_ADAPTER_INFO*>(records.get()));
}

void AdapterInfo::AddAdapters(const IP_ADAPTER_INFO* records) {
  for (const IP_ADAPTER_INFO* record = records; record; record = record->Next) {
    AdapterEntry entry = EntryFromRecord(*record);
    EnumDnsServers(entry);
    // The first adapter with a given index wins.
    FEntries.try_emplace(entry.index, std::move(entry));
  }
}

void AdapterInfo::EnumDnsServers(AdapterEntry& entry) {
  ULONG size = 0;
  const ULONG index = static_cast<ULONG>(entry.index);
  HeapBlock buffer;
  if (GetPerAdapterInfo(index, nullptr, &size) == ERROR_BUFFER_OVERFLOW) {
    buffer = AllocateZeroed(size);
    if (buffer) GetPerAdapterInfo(index, reinterpret_cast<IP_PER_ADAPTER_INFO*>(buffer.get()), &size);
  }
  if (!buffer) {
    Report(Format("Can't allocate memory on heap for DNS server list (%d bytes): EnumDnsServers\n", static_cast<int>(size)));
    return;
  }
  // A failed second query leaves the zero-filled block: an empty list.
  entry.dnsServers = DnsServerList(&reinterpret_cast<const IP_PER_ADAPTER_INFO*>(buffer.get())->DnsServerList);
}

}  // namespace k3307
