#pragma once
#include <windows.h>

#include <cstdint>

#include "bridge/BoardWmiCalls.h"

namespace k3307::bridge {

// The entry points of the board-control library. The board is the device maker's and may
// lack any of them: a missing one is never called and answers as a board with nothing to
// report (open fails, status 0, control result 0).
class BoardControl {
 public:
  void Bind(HMODULE library);

  bool Open() const;
  void RegisterEvent() const;
  // 0 unless the board fills the word.
  std::uint32_t DeviceStatus() const;
  std::int32_t DeviceControl(std::uint32_t code) const;

 private:
  board::TvWMI_OpenProc FOpen = nullptr;
  board::TvWMI_RegisterEventProc FRegisterEvent = nullptr;
  board::TvWMI_GetDeviceStatusProc FGetDeviceStatus = nullptr;
  board::TvWMI_DeviceControlProc FDeviceControl = nullptr;
};

}  // namespace k3307::bridge
