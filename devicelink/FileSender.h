#pragma once
#include <string>

#include "devicelink/PortableDevices.h"

namespace k3307::devicelink {

// Copies a file of the base PC into the storage of an open device as a new object that
// keeps the file's name. A missing source sends nothing and says nothing. Every failing
// step writes its line; nothing is returned.
void SendFile(IPortableDevice* device, const std::wstring& sourcePath);

}  // namespace k3307::devicelink
