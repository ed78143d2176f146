#include "app/NetworkAddress.h"

#include <cstring>

namespace k3307 {
namespace {

// An adapter without a lease or cable reports this address.
constexpr char Unassigned[] = "0.0.0.0";

}  // namespace

bool HasNetworkAddress() { return HasNetworkAddress(AdapterInfo()); }

bool HasNetworkAddress(const AdapterInfo& adapters) {
  for (const auto& [index, entry] : adapters)
    if (std::strncmp(entry.ipAddress.String, Unassigned, sizeof entry.ipAddress.String) != 0) return true;
  return false;
}

}  // namespace k3307
