/*
 * Keeps a single call counter that is changed and read through interlocked operations.
 */
#include "sim/tablet/DeviceCalls.h"

namespace k3307::tablet {
namespace {

volatile LONG answered = 0;

}  // namespace

void CountDeviceCall() { InterlockedIncrement(&answered); }

// Exchanging 0 for 0 reads the value atomically and leaves it unchanged.
LONG DeviceCallsAnswered() { return InterlockedCompareExchange(&answered, 0, 0); }

}  // namespace k3307::tablet
