#pragma once
#include <wrl/client.h>

#include "devicelink/PortableDevices.h"

namespace k3307::devicelink {

// How this library introduces itself when it opens a portable device.
class ClientInformation {
 public:
  // Builds the values; a step that fails writes its line and the rest still run.
  ClientInformation();

  IPortableDeviceValues* Get() const { return FValues.Get(); }

  // After a device refused read-write access: every later open made with this object asks
  // for read access only. Each pass over the devices (by friendly name, then by object
  // name) builds its own object, so the second pass starts with read-write again.
  void AskForReadOnly();

 private:
  Microsoft::WRL::ComPtr<IPortableDeviceValues> FValues;
};

// Opens `device` as `id`, retrying read-only once when read-write access is refused.
// Writes the failure line and returns the open's result.
HRESULT OpenDevice(IPortableDevice* device, const wchar_t* id, ClientInformation& client);

}  // namespace k3307::devicelink
