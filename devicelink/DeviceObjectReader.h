#pragma once
#include <wrl/client.h>

#include <initializer_list>
#include <string>

#include "devicelink/PortableDevices.h"

namespace k3307::devicelink {

// The content of an open device; null, with its line, when the device does not give it.
Microsoft::WRL::ComPtr<IPortableDeviceContent> ContentOf(IPortableDevice* device);

// The properties of an open device's objects; null, with its line, when the content does
// not give them.
Microsoft::WRL::ComPtr<IPortableDeviceProperties> PropertiesOf(IPortableDeviceContent* content);

// A property to read, with the line written when it cannot be asked for.
struct KeyToRead {
  const PROPERTYKEY& Key;
  const wchar_t* AddFailedLine;
};

// Reads chosen properties of objects on a device. Each step of the preparation (content,
// properties, key collection) writes its own line when it fails, and the reader is then
// not ready.
class DeviceObjectReader {
 public:
  DeviceObjectReader(IPortableDevice* device, std::initializer_list<KeyToRead> keys);

  bool Ready() const { return FContent && FProperties && FKeys; }
  IPortableDeviceContent* Content() const { return FContent.Get(); }

  // The values of the chosen keys for one object; null, with its line, when the device
  // cannot tell them.
  Microsoft::WRL::ComPtr<IPortableDeviceValues> Read(const wchar_t* objectId) const;

 private:
  Microsoft::WRL::ComPtr<IPortableDeviceContent> FContent;
  Microsoft::WRL::ComPtr<IPortableDeviceProperties> FProperties;
  Microsoft::WRL::ComPtr<IPortableDeviceKeyCollection> FKeys;
};

// A string property's value; empty when the object lacks it.
std::wstring StringValue(IPortableDeviceValues* values, const PROPERTYKEY& key);

}  // namespace k3307::devicelink
