#pragma once
#include "app/AdapterInfo.h"

namespace k3307 {

// Whether the PC has any network address at all: an adapter, in ascending index order,
// whose address is not "0.0.0.0". Takes a fresh inventory on every call.
bool HasNetworkAddress();
bool HasNetworkAddress(const AdapterInfo& adapters);

}  // namespace k3307
