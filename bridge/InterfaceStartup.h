#pragma once
#include "bridge/BridgeState.h"

namespace k3307::bridge {

// Loads and binds the board-control, device-link and scanner libraries. False when the
// board-control or the device-link library cannot be loaded; every failure is also shown
// or written where the user or a developer sees it.
bool StartInterface(BridgeState& state);

}  // namespace k3307::bridge
