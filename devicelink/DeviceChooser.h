#pragma once
#include <wrl/client.h>

#include "devicelink/PortableDevices.h"

namespace k3307::devicelink {

// Finds the tablet among the portable devices and opens it: first by a friendly name that
// holds the model code, then by the name of a device's root object. Null, after the
// "nothing selected" line, when neither way finds one.
Microsoft::WRL::ComPtr<IPortableDevice> ChooseTablet();

}  // namespace k3307::devicelink
