/*
 * Looks up the board library's four entry points by name and forwards requests to those found.
 * Bind has to run first: until then the pointers are null and each call gives its fallback answer.
 */
#include "bridge/BoardControl.h"

#include "common/LibraryBinding.h"

namespace k3307::bridge {

void BoardControl::Bind(HMODULE library) {
  FOpen = Resolve<board::TvWMI_OpenProc>(library, "TvWMI_Open");
  FRegisterEvent = Resolve<board::TvWMI_RegisterEventProc>(library, "TvWMI_RegisterEvent");
  FGetDeviceStatus = Resolve<board::TvWMI_GetDeviceStatusProc>(library, "TvWMI_GetDeviceStatus");
  FDeviceControl = Resolve<board::TvWMI_DeviceControlProc>(library, "TvWMI_DeviceControl");
}

bool BoardControl::Open() const { return FOpen && FOpen() != 0; }

void BoardControl::RegisterEvent() const {
  if (FRegisterEvent) FRegisterEvent();
}

std::uint32_t BoardControl::DeviceStatus() const {
  // A board that does not fill the word reads as inactive, not as stack garbage.
  std::uint32_t status = 0;
  if (FGetDeviceStatus) FGetDeviceStatus(board::DeviceStatusCode, &status);
  return status;
}

std::int32_t BoardControl::DeviceControl(std::uint32_t code) const {
  // A 0 may be the board's own result or mean a missing entry point; the caller cannot tell which.
  return FDeviceControl ? FDeviceControl(code, 0) : 0;
}

}  // namespace k3307::bridge
