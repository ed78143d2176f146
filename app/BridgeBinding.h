#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "bridge/BridgeExports.h"

// The wizard's binding to "BridgeInterface.dll": the twelve exports, bound by name once
// and kept for the life of the process. A slot whose library or export is missing is
// never called through; it answers as "nothing there" (no connected network, status 0,
// null), so the pages stay usable on a PC where the bridge is broken.
class BridgeBinding {
 public:
  // Loads the library from `directory` by full path and binds every export, writing a
  // debugger line for the library or each export that is missing.
  void Bind(const std::wstring& directory);

  bool InitInterface() const;
  bool CheckWiFiConnection(wchar_t* ssid, wchar_t* authentication) const;
  void ExecStartSoftAP() const;
  void ExecStopSoftAP() const;
  BOOL SetSoftAPInfo(const wchar_t* ssid, const wchar_t* key) const;
  void ExecGetDevices() const;
  void SetCurrentWiFiInfo(const wchar_t* ssid, const wchar_t* password,
                          const wchar_t* authentication, std::uint32_t backup) const;
  std::uint32_t GetDeviceStatus() const;
  std::int32_t SwitchtoAndroid() const;
  std::int32_t DisplayOff() const;
  void WriteSplashtopInfo(const wchar_t* path) const;
  const char* GetSystemID() const;

 private:
  HMODULE FLibrary = nullptr;
  k3307::bridge::InitInterfaceProc FInitInterface = nullptr;
  k3307::bridge::CheckWiFiConnectionProc FCheckWiFiConnection = nullptr;
  k3307::bridge::ExecStartSoftAPProc FExecStartSoftAP = nullptr;
  k3307::bridge::ExecStopSoftAPProc FExecStopSoftAP = nullptr;
  k3307::bridge::SetSoftAPInfoProc FSetSoftAPInfo = nullptr;
  k3307::bridge::ExecGetDevicesProc FExecGetDevices = nullptr;
  k3307::bridge::SetCurrentWiFiInfoProc FSetCurrentWiFiInfo = nullptr;
  k3307::bridge::GetDeviceStatusProc FGetDeviceStatus = nullptr;
  k3307::bridge::SwitchtoAndroidProc FSwitchtoAndroid = nullptr;
  k3307::bridge::DisplayOffProc FDisplayOff = nullptr;
  k3307::bridge::WriteSplashtopInfoProc FWriteSplashtopInfo = nullptr;
  k3307::bridge::GetSystemIDProc FGetSystemID = nullptr;
};
