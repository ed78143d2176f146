/*
 * Loads the bridge library at run time and forwards each call through a function pointer looked up
 * by name. Bind fills the slots, and every wrapper tests its own slot before calling, so one
 * missing export disables only its own call. Before Bind, or after a failed load on a new object,
 * all slots are null and the wrappers give their fallback answers.
 */
#include "app/BridgeBinding.h"

#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"

namespace {

// Proc is deduced from the slot, so the field's type alone fixes the signature; a name paired with
// the wrong field still compiles.
template <typename Proc>
void BindExport(HMODULE library, const char* name, Proc& slot) {
  slot = k3307::Resolve<Proc>(library, name);
  if (!slot)
    k3307::DebugOut(k3307::Format("[K3307] BridgeInterface.dll has no export %s, its calls are skipped", name));
}

}  // namespace

void BridgeBinding::Bind(const std::wstring& directory) {
  std::wstring path = k3307::Format(L"%s\\%s", directory.c_str(), k3307::bridge::LibraryName);
  FLibrary = LoadLibraryW(path.c_str());
  if (!FLibrary) {
    // GetLastError is evaluated as an argument, before Format and DebugOut run and could overwrite
    // the load's error code.
    k3307::DebugOut(k3307::Format(L"[K3307] Can't load %s (error %lu), the bridge's work is skipped",
                                  path.c_str(), GetLastError()));
    return;
  }
  BindExport(FLibrary, "InitInterface", FInitInterface);
  BindExport(FLibrary, "CheckWiFiConnection", FCheckWiFiConnection);
  BindExport(FLibrary, "ExecStartSoftAP", FExecStartSoftAP);
  BindExport(FLibrary, "ExecStopSoftAP", FExecStopSoftAP);
  BindExport(FLibrary, "SetSoftAPInfo", FSetSoftAPInfo);
  BindExport(FLibrary, "ExecGetDevices", FExecGetDevices);
  BindExport(FLibrary, "SetCurrentWiFiInfo", FSetCurrentWiFiInfo);
  BindExport(FLibrary, "GetDeviceStatus", FGetDeviceStatus);
  BindExport(FLibrary, "SwitchtoAndroid", FSwitchtoAndroid);
  BindExport(FLibrary, "DisplayOff", FDisplayOff);
  BindExport(FLibrary, "WriteSplashtopInfo", FWriteSplashtopInfo);
  BindExport(FLibrary, "GetSystemID", FGetSystemID);
}

bool BridgeBinding::InitInterface() const { return FInitInterface && FInitInterface(); }

// Without the export both buffers stay untouched, so on false a caller can't count on them holding
// text.
bool BridgeBinding::CheckWiFiConnection(wchar_t* ssid, wchar_t* authentication) const {
  return FCheckWiFiConnection && FCheckWiFiConnection(ssid, authentication);
}

void BridgeBinding::ExecStartSoftAP() const {
  if (FExecStartSoftAP) FExecStartSoftAP();
}

void BridgeBinding::ExecStopSoftAP() const {
  if (FExecStopSoftAP) FExecStopSoftAP();
}

BOOL BridgeBinding::SetSoftAPInfo(const wchar_t* ssid, const wchar_t* key) const {
  return FSetSoftAPInfo ? FSetSoftAPInfo(ssid, key) : FALSE;
}

void BridgeBinding::ExecGetDevices() const {
  if (FExecGetDevices) FExecGetDevices();
}

void BridgeBinding::SetCurrentWiFiInfo(const wchar_t* ssid, const wchar_t* password,
                                       const wchar_t* authentication, std::uint32_t backup) const {
  if (FSetCurrentWiFiInfo) FSetCurrentWiFiInfo(ssid, password, authentication, backup);
}

// The main form's BoardEvent compares this with 1, so the fallback 0 switches the tray icon off.
std::uint32_t BridgeBinding::GetDeviceStatus() const { return FGetDeviceStatus ? FGetDeviceStatus() : 0; }

std::int32_t BridgeBinding::SwitchtoAndroid() const { return FSwitchtoAndroid ? FSwitchtoAndroid() : 0; }

std::int32_t BridgeBinding::DisplayOff() const { return FDisplayOff ? FDisplayOff() : 0; }

void BridgeBinding::WriteSplashtopInfo(const wchar_t* path) const {
  if (FWriteSplashtopInfo) FWriteSplashtopInfo(path);
}

// Callers must allow for null before reading the text.
const char* BridgeBinding::GetSystemID() const { return FGetSystemID ? FGetSystemID() : nullptr; }
