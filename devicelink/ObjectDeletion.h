#pragma once
#include <string>

#include "devicelink/PortableDevices.h"

namespace k3307::devicelink {

// Deletes one object (never a folder's contents) from an open device, with the line of
// its outcome; true when the device deleted it.
bool DeleteObject(IPortableDevice* device, const std::wstring& objectId);

}  // namespace k3307::devicelink
