#pragma once
#include <memory>

#include "sim/tablet/Settings.h"

namespace k3307::tablet {

// One client's open connection to a simulated device; shared by the objects it hands out.
struct Session {
  std::shared_ptr<Settings> Config;
  DeviceSettings Device;
  bool Writable = false;

  Injected Failure(const std::wstring& operation, const std::wstring& detail = L"") const {
    return Config->Failure(operation, detail, &Device);
  }
};

}  // namespace k3307::tablet
