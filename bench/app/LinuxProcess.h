#pragma once
#include <string>

namespace k3307::bench {

// What Linux knows of the process behind a Windows program, read through Wine's Z: drive:
// GetProcessTimes and the memory counters of another process do not move under Wine.

// The /proc folder of the program whose command line starts with `start`; empty when
// there is none.
std::wstring LinuxProcessOf(const std::wstring& start);
// User and system time in seconds; -1 when it cannot be read.
double CpuSeconds(const std::wstring& processFolder);
// Resident size in KiB (VmRSS); -1 when it cannot be read.
long ResidentKilobytes(const std::wstring& processFolder);

}  // namespace k3307::bench
