#pragma once
#include <windows.h>

#include <cstdint>

// The board-control library "BoardWmi.dll" of the device maker, as the bridge calls it.
// The board stand-in implements the same declarations.

namespace k3307::board {

inline constexpr char LibraryName[] = "BoardWmi.dll";

// The event message the board broadcasts once events are registered; the event code
// travels in the second message parameter.
inline constexpr wchar_t BroadcastMessageName[] = L"WM_TAVI_BROADCAST_MESSAGE";

inline constexpr std::uint32_t DeviceStatusCode = 0xB0000000;
inline constexpr std::uint32_t SwitchToAndroidCode = 0xC0001000;
inline constexpr std::uint32_t DisplayOffCode = 0xC0002000;

// A one-byte success flag: 0 for failure, any other byte for success. The library may be
// written in a language whose true is 0xFF, which is no valid C++ bool, so the byte is
// taken as a byte and tested against 0.
using TvWMI_OpenProc = std::uint8_t(WINAPI*)();
using TvWMI_RegisterEventProc = void(WINAPI*)();
using TvWMI_GetDeviceStatusProc = void(WINAPI*)(std::uint32_t device, std::uint32_t* status);
using TvWMI_DeviceControlProc = std::int32_t(WINAPI*)(std::uint32_t code, std::uint32_t argument);

}  // namespace k3307::board
