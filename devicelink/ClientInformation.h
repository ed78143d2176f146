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

  // After a device refused read-write access: every later open of this request asks for
  // read access only.
  void AskForReadOnly();

 private:
  Microsoft::WRL::ComPtr<IPortableDeviceValues> FValues;
};

// Opens `device` as `id`, retrying read-only once when read-write access is refused.
// Writes the failure line and returns the open's result.
HRESULT OpenDevice(IPortableDevice* device, const wchar_t* id, ClientInformation& client);

}  // namespace k3307::devicelink
