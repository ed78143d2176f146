#pragma once
#include <windows.h>

#include <cstdint>

#include "devicelink/TvInterface.h"

namespace k3307::bridge {

inline constexpr wchar_t DeviceLinkLibraryName[] = L"TvInterface.dll";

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
  tvinterface::GetSystemPIDFunction FGetSystemPID = nullptr;
  tvinterface::SetConnectIDFunction FSetConnectID = nullptr;
  tvinterface::SetWiFiInfoFunction FSetWiFiInfo = nullptr;
  tvinterface::SetWiFiInfoNoBakFunction FSetWiFiInfoNoBak = nullptr;
  tvinterface::ReWriteRDInfoFunction FReWriteRDInfo = nullptr;
};

}  // namespace k3307::bridge
