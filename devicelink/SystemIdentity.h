#pragma once

#include "devicelink/ModuleState.h"

namespace k3307::devicelink {

// Reads the base PC's identifying number (WMI class "Win32_ComputerSystemProduct",
// property "IdentifyingNumber") into the identity buffer of `state`. The buffer keeps its
// old content when nothing is read. False only when COM could not be started.
bool ReadSystemIdentity(ModuleState& state);

}  // namespace k3307::devicelink
