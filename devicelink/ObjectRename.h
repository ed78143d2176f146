#pragma once
#include <string>

#include "devicelink/PortableDevices.h"

namespace k3307::devicelink {

// Gives an object of an open device a new file name (its WPD_OBJECT_ORIGINAL_FILE_NAME),
// with the line of its outcome; true when the device took the name. A phone's media
// transfer service renames the file itself and refuses a name a sibling already has.
bool RenameObject(IPortableDevice* device, const std::wstring& objectId, const std::wstring& newName);

}  // namespace k3307::devicelink
