#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// The bridge library's twelve exports as callers bind them by name. BridgeInterface.dll
// and builder compile this one declaration, so both sides of the boundary agree.

namespace k3307::bridge {

inline constexpr wchar_t LibraryName[] = L"BridgeInterface.dll";

// The least room, in UTF-16 units, that each of CheckWiFiConnection's buffers must have: a
// network name may be 32 octets, which with its terminator takes 33 units.
inline constexpr std::size_t CheckWiFiConnectionBufferUnits = 33;

using InitInterfaceProc = bool(WINAPI*)();
// Both buffers are the caller's, at least CheckWiFiConnectionBufferUnits each; builder
// passes 256 units each.
using CheckWiFiConnectionProc = bool(WINAPI*)(wchar_t* ssid, wchar_t* authentication);
using ExecStartSoftAPProc = void(WINAPI*)();
using ExecStopSoftAPProc = void(WINAPI*)();
using SetSoftAPInfoProc = BOOL(WINAPI*)(const wchar_t* ssid, const wchar_t* key);
using ExecGetDevicesProc = void(WINAPI*)();
// Only the low byte of the backup flag counts.
using SetCurrentWiFiInfoProc = void(WINAPI*)(const wchar_t* ssid, const wchar_t* password,
                                             const wchar_t* authentication, std::uint32_t backup);
using GetDeviceStatusProc = std::uint32_t(WINAPI*)();
using SwitchtoAndroidProc = std::int32_t(WINAPI*)();
using DisplayOffProc = std::int32_t(WINAPI*)();
using WriteSplashtopInfoProc = void(WINAPI*)(const wchar_t* path);
// Text owned by the device-link library, or null.
using GetSystemIDProc = const char*(WINAPI*)();

}  // namespace k3307::bridge
