// A "BridgeInterface.dll" with only two of the twelve exports, for the wizard's binding.
#include <windows.h>

#include <cstdint>

extern "C" {

bool WINAPI InitInterface() { return true; }
std::uint32_t WINAPI GetDeviceStatus() { return 7; }

}  // extern "C"
