#pragma once
#include <windows.h>

#include <cstddef>
#include <memory>

#include "sim/wlanapi/Scenario.h"

namespace k3307::wlansim {

// The service's bookkeeping: the open client handles, each bound to the scenario in force
// when it was opened, and every block of memory handed out and not yet freed. Tests read
// the counts to prove that a caller returned everything.

HANDLE OpenClient(std::shared_ptr<const Scenario> scenario);
// The scenario of an open handle; nullptr for a handle the service does not know.
std::shared_ptr<const Scenario> ClientScenario(HANDLE handle);
bool CloseClient(HANDLE handle);
DWORD OpenClientCount();

// Zero-filled memory that the caller returns with WlanFreeMemory.
void* AllocateBlock(std::size_t size);
// False for memory the service did not hand out (or already took back).
bool FreeBlock(void* block);
DWORD LiveBlockCount();

}  // namespace k3307::wlansim
