#pragma once
#include <wrl/client.h>

#include <string>
#include <vector>

#include "devicelink/CoTaskMemory.h"
#include "devicelink/PortableDevices.h"

namespace k3307::devicelink {

// The portable devices the platform knows, as IPortableDeviceManager::GetDevices lists them.
class PortableDeviceList {
 public:
  // Creates the device manager and lists the devices, writing the count line; a failing
  // step writes its line and leaves the list empty.
  PortableDeviceList();

  std::size_t Count() const { return FIds.size(); }
  const wchar_t* Id(std::size_t index) const { return FIds[index].get(); }
  // Empty, with a line, when the manager cannot tell it.
  std::wstring FriendlyName(std::size_t index) const;

 private:
  void Load();

  Microsoft::WRL::ComPtr<IPortableDeviceManager> FManager;
  std::vector<CoTaskString> FIds;
};

}  // namespace k3307::devicelink
