#pragma once
#include <windows.h>

#include <cstdint>

namespace k3307::bridge {

inline constexpr wchar_t DeviceLinkLibraryName[] = L"TvInterface.dll";

// The device-link library's exports as the bridge calls them; its texts are ANSI except
// the path of the file to send.
using GetSystemPIDProc = char*(WINAPI*)();
using SetConnectIDProc = void(WINAPI*)(const char* id);
using SetWiFiInfoProc = void(WINAPI*)(const char* ssid, const char* password, const char* key);
using ReWriteRDInfoProc = void(WINAPI*)(const wchar_t* path);

// The bound entry points of "TvInterface.dll". A missing entry point is never called:
// its request is dropped and a reading answers null.
class DeviceLink {
 public:
  void Bind(HMODULE library);

  const char* SystemId() const;
  // Converts the three texts to the ANSI code page for the library; a non-zero low byte
  // of `backup` keeps the values in force as the backup first.
  void StoreWiFi(const wchar_t* ssid, const wchar_t* password, const wchar_t* authentication,
                 std::uint32_t backup) const;
  void SendRemoteDesktopInfo(const wchar_t* path) const;

 private:
  GetSystemPIDProc FGetSystemPID = nullptr;
  SetConnectIDProc FSetConnectID = nullptr;
  SetWiFiInfoProc FSetWiFiInfo = nullptr;
  SetWiFiInfoProc FSetWiFiInfoNoBak = nullptr;
  ReWriteRDInfoProc FReWriteRDInfo = nullptr;
};

}  // namespace k3307::bridge
