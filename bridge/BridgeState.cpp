/*
 * Keeps one state object for the process, built on first use, and caches the program folder.
 */
#include "bridge/BridgeState.h"

#include "common/ProgramDirectory.h"

namespace k3307::bridge {

const std::wstring& BridgeState::ProgramFolder() {
  if (ProgramDirectory.empty()) ProgramDirectory = k3307::ProgramDirectory();
  return ProgramDirectory;
}

BridgeState& State() {
  static BridgeState state;
  return state;
}

}  // namespace k3307::bridge
