#pragma once
#include <memory>

#include "sim/tablet/DeviceCalls.h"
#include "sim/tablet/Settings.h"

namespace k3307::tablet {

// One client's open connection to a simulated device; shared by the objects it hands out.
struct Session {
  std::shared_ptr<Settings> Config;
  DeviceSettings Device;
  bool Writable = false;
  // Set when an injected unplug struck: a device that is gone answers nothing any more.
  mutable bool Unplugged = false;

  // Every call the open device answers asks here first, and is counted.
  Injected Failure(const std::wstring& operation, const std::wstring& detail = L"") const {
    CountDeviceCall();
    if (Unplugged) return {HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED), false, true};
    Injected injected = Config->Failure(operation, detail, &Device);
    if (injected.Unplugged) Unplugged = true;
    return injected;
  }
};

}  // namespace k3307::tablet
