// A "WlanScout.dll" without Scan, for the bridge's start-up with a broken scanner.
#include <windows.h>

#include <cstdint>

extern "C" {

std::int32_t WINAPI TestAdd(std::int32_t a, std::int32_t b) { return a + b; }
bool WINAPI ConnetWithSSID(const wchar_t*) { return false; }

}  // extern "C"
