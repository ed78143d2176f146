#pragma once
#include <string>

// What the bridge and the access-point host "ApHost.exe" agree on: the program's name and
// switches, and the keys of "ApHost.ini" beside it, through which they trade the adapter
// list and the access point's settings. Both sides include this one header.

namespace k3307::aphost {

inline constexpr wchar_t ProgramName[] = L"ApHost.exe";
inline constexpr wchar_t GetDevicesSwitch[] = L"-GetDevices";
inline constexpr wchar_t StartSoftAPSwitch[] = L"-StartSoftAP";
inline constexpr wchar_t StopSoftAPSwitch[] = L"-StopSoftAP";

inline constexpr wchar_t FileName[] = L"ApHost.ini";
inline constexpr wchar_t Section[] = L"Info";

// Written by the host for -GetDevices: how many adapters it listed, and for each index i
// from 0 the adapter's display name and its network-configuration identifier without
// the opening brace.
inline constexpr wchar_t CountKey[] = L"Count";
inline std::wstring AdapterNameKey(int index) { return std::to_wstring(index); }
inline std::wstring AdapterIdentifierKey(int index) { return std::to_wstring(index) + L"-ID"; }

// Written by the bridge for -StartSoftAP: the chosen adapter and the access point's name
// and password.
inline constexpr wchar_t IndexKey[] = L"Index";
inline constexpr wchar_t IndexNameKey[] = L"IndexName";
inline constexpr wchar_t SsidKey[] = L"SSID";
inline constexpr wchar_t PasswordKey[] = L"Key";

}  // namespace k3307::aphost
