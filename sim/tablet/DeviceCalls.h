#pragma once
#include <windows.h>

namespace k3307::tablet {

// The calls the simulated device has answered since the simulator was loaded: opening,
// its content and properties, each batch of a listing, object creation, each write,
// commit, rename and delete. On a real device each is a round trip over the cable, so
// their number is what a client's walk costs there, whatever the speed of this machine.
void CountDeviceCall();
LONG DeviceCallsAnswered();

// The export through which a test in the client's process reads the count.
inline constexpr char DeviceCallsExport[] = "TabletSimDeviceCalls";
using DeviceCallsFunction = LONG(WINAPI*)();

}  // namespace k3307::tablet
