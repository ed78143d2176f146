#pragma once
#include <string>

#include "devicelink/PortableDevices.h"

namespace k3307::tablet {

// The platform's name of a property key the tablet knows ("WPD_CLIENT_NAME"), for
// narrowing injected failures and for the journal; "{fmtid} pid" for any other key.
std::wstring KeyName(const PROPERTYKEY& key);

}  // namespace k3307::tablet
