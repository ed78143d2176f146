#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "bridge/AdapterLookup.h"
#include "bridge/BoardControl.h"
#include "bridge/DeviceLink.h"
#include "bridge/WlanScoutManger.h"

namespace k3307::bridge {

// The library's state between export calls: filled by InitInterface, read by the other
// exports, never released. Not locked: the caller uses the library from one thread.
struct BridgeState {
  std::wstring ProgramDirectory;
  BoardControl Board;
  DeviceLink Link;
  // Kept for the board's events; no export uses it.
  UINT BroadcastMessage = 0;
  // Made by the first InitInterface and kept by later ones.
  std::optional<WlanScoutManger> Scanner;
  // What the last successful adapter lookup found.
  SoftApAdapter Adapter;

  // The folder of the process's executable, also when an export runs before
  // InitInterface.
  const std::wstring& ProgramFolder();
};

BridgeState& State();

}  // namespace k3307::bridge
