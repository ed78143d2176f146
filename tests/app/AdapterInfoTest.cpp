/*
 * Tests how AdapterInfo turns a linked list of IP Helper records into entries sorted by index, and
 * how DnsServerList and HasNetworkAddress read addresses. Most cases build their list with Records
 * and pass its head to AdapterInfo; the one about a growing list passes GrowingList::Query in
 * place of the platform's function. StderrCapture must exist before AdapterInfo is built, because
 * the constructor itself writes the lines that are compared or kept out of the test output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/AdapterInfo.h"
#include "app/NetworkAddress.h"
#include "tests/app/StderrCapture.h"

namespace k3307 {
namespace {

using test::StderrCapture;

// Indices no adapter of the test machine has, so their DNS query finds nothing.
constexpr DWORD FirstIndex = 70001;

IP_ADDRESS_STRING Address(const char* text) {
  // Starts zeroed and copies at most 15 of the 16 characters, so the text stays terminated and the
  // bytes after it are zero.
  IP_ADDRESS_STRING address{};
  std::strncpy(address.String, text, sizeof address.String - 1);
  return address;
}

// The length is capped at the 16 bytes of the field, so a text without a terminator can't lead the
// read past it.
std::string Text(const IP_ADDRESS_STRING& address) { return std::string(address.String, strnlen(address.String, 16)); }

// Looks at all 16 bytes, so remains behind a leading terminator show up, which a comparison of
// texts would miss.
bool AllZero(const IP_ADDRESS_STRING& address) {
  return std::all_of(std::begin(address.String), std::end(address.String), [](char c) { return c == 0; });
}

// Adapter records as IP Helper links them, built field by field.
class Records {
 public:
  Records() { FRecords.reserve(16); }  // links point into the vector: it must not move

  // The returned reference stays valid while further records are added, as long as the list keeps
  // to the 16 reserved places.
  IP_ADAPTER_INFO& Add(DWORD index, const char* ip = "10.0.0.2") {
    FRecords.push_back(IP_ADAPTER_INFO{});
    IP_ADAPTER_INFO& record = FRecords.back();
    record.Index = index;
    std::snprintf(record.AdapterName, sizeof record.AdapterName, "{adapter-%lu}", index);
    std::snprintf(record.Description, sizeof record.Description, "Adapter %lu", index);
    record.IpAddressList.IpAddress = Address(ip);
    record.IpAddressList.IpMask = Address("255.255.255.0");
    return record;
  }
  // The list as the platform hands it: each record linked to the next.
  const IP_ADAPTER_INFO* First() {
    // Links are set here, once all the records are in. The last one keeps the null Next it was
    // created with, and an empty list gives a null head.
    for (std::size_t i = 0; i + 1 < FRecords.size(); ++i) FRecords[i].Next = &FRecords[i + 1];
    return FRecords.empty() ? nullptr : &FRecords.front();
  }

 private:
  std::vector<IP_ADAPTER_INFO> FRecords;
};

// The length field decides how many octets appear, with dashes only between them: 0 gives an empty
// text, 1 gives "00". A length of 9 still gives the 8 octets that the array holds.
TEST(AdapterInfo, MacAddressText) {
  const BYTE octets[MAX_ADAPTER_ADDRESS_LENGTH] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0x6F, 0x70};
  struct Case { UINT length; const char* text; } cases[] = {
      {0, ""}, {1, "00"}, {2, "00-1A"}, {6, "00-1A-2B-3C-4D-5E"}, {8, "00-1A-2B-3C-4D-5E-6F-70"},
      {9, "00-1A-2B-3C-4D-5E-6F-70"},  // never beyond the record's array
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Records records;
    IP_ADAPTER_INFO& record = records.Add(FirstIndex);
    std::memcpy(record.Address, octets, sizeof octets);
    record.AddressLength = c.length;
    StderrCapture quiet;
    AdapterInfo adapters(records.First());
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters.begin()->second.macAddress, c.text);
  }
}

// Two records, one with a gateway and DHCP and one without, show which fields are copied and which
// are left zeroed.
TEST(AdapterInfo, EntryFieldsFromTheRecord) {
  Records records;
  IP_ADAPTER_INFO& plain = records.Add(FirstIndex, "192.168.1.20");
  plain.Address[0] = 0x0A;
  plain.AddressLength = 1;
  plain.GatewayList.IpAddress = Address("192.168.1.1");
  plain.DhcpEnabled = 1;
  plain.DhcpServer.IpAddress = Address("192.168.1.1");
  IP_ADAPTER_INFO& noGateway = records.Add(FirstIndex + 1);
  noGateway.DhcpEnabled = 0;
  noGateway.DhcpServer.IpAddress = Address("10.0.0.1");  // ignored with DHCP off

  StderrCapture stderrLines;
  AdapterInfo adapters(records.First());
  ASSERT_EQ(adapters.size(), 2u);
  // Entries come in ascending index order, so the first is `plain` and the next is `noGateway`.
  auto entry = adapters.begin();
  EXPECT_EQ(entry->first, static_cast<std::int32_t>(FirstIndex));
  EXPECT_EQ(entry->second.index, static_cast<std::int32_t>(FirstIndex));
  EXPECT_EQ(entry->second.name, "{adapter-70001}");
  EXPECT_EQ(entry->second.description, "Adapter 70001");
  EXPECT_EQ(entry->second.macAddress, "0A");
  EXPECT_EQ(Text(entry->second.ipAddress), "192.168.1.20");
  EXPECT_EQ(Text(entry->second.subnetMask), "255.255.255.0");
  EXPECT_EQ(Text(entry->second.gateway), "192.168.1.1");
  EXPECT_TRUE(entry->second.dhcpEnabled);
  EXPECT_EQ(Text(entry->second.dhcpServer), "192.168.1.1");
  ++entry;
  EXPECT_TRUE(AllZero(entry->second.gateway)) << "no gateway: all 16 bytes zero";
  EXPECT_FALSE(entry->second.dhcpEnabled);
  EXPECT_TRUE(AllZero(entry->second.dhcpServer)) << "DHCP off: all 16 bytes zero";

  // The platform knows no such adapters: each entry is kept with an empty DNS list.
  for (const auto& [index, adapter] : adapters) EXPECT_TRUE(adapter.dnsServers.empty());
  // One line for each of the two adapters: a failed DNS query is reported but doesn't remove the
  // entry.
  EXPECT_EQ(stderrLines.Text(),
            "Can't allocate memory on heap for DNS server list (0 bytes): EnumDnsServers\n"
            "Can't allocate memory on heap for DNS server list (0 bytes): EnumDnsServers\n");
}

TEST(AdapterInfo, FirstRecordOfAnIndexWinsAndIndicesAscend) {
  Records records;
  records.Add(FirstIndex + 7, "10.0.0.7");
  records.Add(FirstIndex + 3, "10.0.0.3");
  records.Add(FirstIndex + 7, "10.0.0.99");
  records.Add(FirstIndex + 5, "10.0.0.5");
  StderrCapture quiet;
  AdapterInfo adapters(records.First());
  std::vector<std::string> seen;
  for (const auto& [index, entry] : adapters) seen.push_back(std::to_string(index - FirstIndex) + "=" + Text(entry.ipAddress));
  EXPECT_EQ(seen, (std::vector<std::string>{"3=10.0.0.3", "5=10.0.0.5", "7=10.0.0.7"}));

  AdapterInfo copy = adapters;
  EXPECT_EQ(copy.size(), 3u);
}

// A stand-in for the platform's list query: the list needs `Needed` bytes, which grow by
// 1000 after each of the first `Growths` calls that were too small; a large enough buffer
// gets one adapter record.
struct GrowingList {
  // Static because Query is handed over as a plain function pointer and has no object to keep
  // state in; each case sets all three anew.
  static inline ULONG Needed = 0;
  static inline int Growths = 0;
  static inline int Calls = 0;

  static ULONG WINAPI Query(PIP_ADAPTER_INFO list, PULONG bytes) {
    ++Calls;
    if (!list || *bytes < Needed) {
      *bytes = Needed;
      // Grows after the old size has been reported, so a caller that allocates exactly that amount
      // is too small again on its next call.
      if (Growths > 0) --Growths, Needed += 1000;
      return ERROR_BUFFER_OVERFLOW;
    }
    *list = IP_ADAPTER_INFO{};
    list->Index = FirstIndex;
    list->IpAddressList.IpAddress = Address("10.0.0.2");
    return ERROR_SUCCESS;
  }
};

// With two growths and a first size of N, the size query reports N, the first fill reports N +
// 1000, the second reports N + 2000 and the third fits: 4 calls. Endless growth stops after the
// size query and AdapterQueryAttempts fills, and leaves no entries.
TEST(AdapterInfo, AListThatGrowsBetweenTheCallsIsAskedForAgainAFewTimes) {
  struct Case {
    const char* label;
    int growths;
    int calls;  // the size query and the attempts to fill
    std::size_t entries;
  } cases[] = {
      {"steady", 0, 2, 1},
      {"grows twice, then fits", 2, 4, 1},
      {"grows for ever", 1000000, 1 + AdapterQueryAttempts, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GrowingList::Needed = sizeof(IP_ADAPTER_INFO);
    GrowingList::Growths = c.growths;
    GrowingList::Calls = 0;
    StderrCapture stderrLines;
    AdapterInfo adapters(&GrowingList::Query);
    EXPECT_EQ(GrowingList::Calls, c.calls);
    EXPECT_EQ(adapters.size(), c.entries);
    bool failed = c.entries == 0;
    // 111 is ERROR_BUFFER_OVERFLOW, the result Query gives for a buffer that is too small. The
    // line must appear when the list was given up and must be absent when a retry succeeded.
    EXPECT_EQ(stderrLines.Text().find("EnumAdapters error. Code: 111\n") != std::string::npos, failed)
        << stderrLines.Text();
  }
}

TEST(AdapterInfo, DnsServerList) {
  struct Case { const char* label; std::vector<const char*> servers; std::vector<std::string> expected; } cases[] = {
      {"an empty first element", {"", "8.8.8.8"}, {}},
      {"two servers", {"192.168.1.1", "8.8.8.8"}, {"192.168.1.1", "8.8.8.8"}},
      {"the list stops at an empty element", {"192.168.1.1", "", "8.8.8.8"}, {"192.168.1.1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Sized in full before any link is set, so the addresses of the elements don't change.
    std::vector<IP_ADDR_STRING> chain(c.servers.size());
    for (std::size_t i = 0; i < chain.size(); ++i) {
      chain[i].IpAddress = Address(c.servers[i]);
      chain[i].Next = i + 1 < chain.size() ? &chain[i + 1] : nullptr;
    }
    std::vector<std::string> seen;
    for (const auto& server : DnsServerList(&chain[0])) seen.push_back(Text(server));
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(NetworkAddress, AnyAddressButTheUnassignedOne) {
  struct Case { const char* label; std::vector<const char*> addresses; bool expected; } cases[] = {
      {"no adapter", {}, false},
      {"only 0.0.0.0", {"0.0.0.0"}, false},
      {"0.0.0.0 twice", {"0.0.0.0", "0.0.0.0"}, false},
      {"an address after an unassigned one", {"0.0.0.0", "169.254.3.4"}, true},
      {"an address without gateway", {"10.9.0.1"}, true},
      {"0.0.0.0 is compared whole", {"0.0.0.00"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Records records;
    DWORD index = FirstIndex;
    // Each address gets an index of its own; with a shared one only the first record would be
    // kept.
    for (const char* address : c.addresses) records.Add(index++, address);
    StderrCapture quiet;
    EXPECT_EQ(HasNetworkAddress(AdapterInfo(records.First())), c.expected);
  }
}

}  // namespace
}  // namespace k3307
