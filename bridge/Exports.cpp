// The library's twelve exports: thin borders that preset their answer, catch everything
// and hand off to the library's C++. Before InitInterface, and where a library or entry
// point is missing, each answers as "nothing there".
#include <windows.h>

#include <cstdint>
#include <type_traits>

#include "bridge/ApHostProgram.h"
#include "bridge/BoardWmiCalls.h"
#include "bridge/BridgeExports.h"
#include "bridge/BridgeState.h"
#include "bridge/InterfaceStartup.h"
#include "bridge/SoftApInfo.h"
#include "bridge/WiFiConnectionCheck.h"
#include "common/ApHostContract.h"
#include "common/DebugOutput.h"
#include "common/ExportGuard.h"

namespace {

using namespace k3307;
using namespace k3307::bridge;

}  // namespace

extern "C" {

bool WINAPI InitInterface() {
  return Guarded("InitInterface", false, [] { return StartInterface(State()); });
}

bool WINAPI CheckWiFiConnection(wchar_t* ssid, wchar_t* authentication) {
  if (!ssid || !authentication) {
    DebugOut(std::string("[K3307] CheckWiFiConnection refused: a null buffer\n"));
    return false;
  }
  return Guarded("CheckWiFiConnection", false, [&] {
    auto& scanner = State().Scanner;
    return CheckConnectedNetwork(scanner ? &*scanner : nullptr, ssid, authentication);
  });
}

void WINAPI ExecStartSoftAP() {
  Guarded("ExecStartSoftAP", [] { RunApHostBriefly(State().ProgramFolder(), aphost::StartSoftAPSwitch); });
}

void WINAPI ExecStopSoftAP() {
  Guarded("ExecStopSoftAP", [] { RunApHostBriefly(State().ProgramFolder(), aphost::StopSoftAPSwitch); });
}

BOOL WINAPI SetSoftAPInfo(const wchar_t* ssid, const wchar_t* key) {
  // A missing text is a caller's fault, not an empty value to store over the host's data.
  if (!ssid || !key) {
    DebugOut(std::string("[K3307] SetSoftAPInfo refused: a null text\n"));
    return FALSE;
  }
  return Guarded("SetSoftAPInfo", BOOL(FALSE), [&] { return RecordSoftApInfo(State(), ssid, key); });
}

void WINAPI ExecGetDevices() {
  Guarded("ExecGetDevices", [] { RunApHostToEnd(State().ProgramFolder(), aphost::GetDevicesSwitch); });
}

void WINAPI SetCurrentWiFiInfo(const wchar_t* ssid, const wchar_t* password,
                               const wchar_t* authentication, std::uint32_t backup) {
  // A missing text must not replace the stored network with an empty one.
  if (!ssid || !password || !authentication) {
    DebugOut(std::string("[K3307] SetCurrentWiFiInfo refused: a null text\n"));
    return;
  }
  Guarded("SetCurrentWiFiInfo",
          [&] { State().Link.StoreWiFi(ssid, password, authentication, backup); });
}

// The board's answer to an open is not needed here; it is asked again before every request.
std::uint32_t WINAPI GetDeviceStatus() {
  return Guarded("GetDeviceStatus", std::uint32_t(0), [] {
    State().Board.Open();
    return State().Board.DeviceStatus();
  });
}

std::int32_t WINAPI SwitchtoAndroid() {
  return Guarded("SwitchtoAndroid", std::int32_t(0), [] {
    State().Board.Open();
    return State().Board.DeviceControl(board::SwitchToAndroidCode);
  });
}

std::int32_t WINAPI DisplayOff() {
  return Guarded("DisplayOff", std::int32_t(0), [] {
    State().Board.Open();
    return State().Board.DeviceControl(board::DisplayOffCode);
  });
}

void WINAPI WriteSplashtopInfo(const wchar_t* path) {
  Guarded("WriteSplashtopInfo", [&] { State().Link.SendRemoteDesktopInfo(path); });
}

const char* WINAPI GetSystemID() {
  return Guarded("GetSystemID", static_cast<const char*>(nullptr), [] { return State().Link.SystemId(); });
}

}  // extern "C"

// The exports keep the types their callers bind them as.
static_assert(std::is_same_v<decltype(&InitInterface), InitInterfaceProc>);
static_assert(std::is_same_v<decltype(&CheckWiFiConnection), CheckWiFiConnectionProc>);
static_assert(std::is_same_v<decltype(&ExecStartSoftAP), ExecStartSoftAPProc>);
static_assert(std::is_same_v<decltype(&ExecStopSoftAP), ExecStopSoftAPProc>);
static_assert(std::is_same_v<decltype(&SetSoftAPInfo), SetSoftAPInfoProc>);
static_assert(std::is_same_v<decltype(&ExecGetDevices), ExecGetDevicesProc>);
static_assert(std::is_same_v<decltype(&SetCurrentWiFiInfo), SetCurrentWiFiInfoProc>);
static_assert(std::is_same_v<decltype(&GetDeviceStatus), GetDeviceStatusProc>);
static_assert(std::is_same_v<decltype(&SwitchtoAndroid), SwitchtoAndroidProc>);
static_assert(std::is_same_v<decltype(&DisplayOff), DisplayOffProc>);
static_assert(std::is_same_v<decltype(&WriteSplashtopInfo), WriteSplashtopInfoProc>);
static_assert(std::is_same_v<decltype(&GetSystemID), GetSystemIDProc>);
