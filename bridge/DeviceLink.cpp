#include "bridge/DeviceLink.h"

#include <string>

#include "common/LibraryBinding.h"
#include "common/DebugOutput.h"
#include "common/TextConversion.h"

namespace k3307::bridge {
namespace {

// The library receives each value in a buffer of this size. A longer value is cut at a
// character boundary, with a line saying so, rather than lost to a failed conversion.
std::string ToValueBuffer(const wchar_t* text, const char* what) {
  std::wstring_view value = text ? text : L"";
  std::string ansi = ToAnsi(value, AnsiValueBufferBytes);
  if (ToAnsi(value).size() != ansi.size())
    DebugOut(Format("[K3307] SetCurrentWiFiInfo: the %s is longer than %u bytes and was cut",
                    what, static_cast<unsigned>(AnsiValueBufferBytes - 1)));
  return ansi;
}

}  // namespace

void DeviceLink::Bind(HMODULE library) {
  FGetSystemPID = Resolve<tvinterface::GetSystemPIDFunction>(library, "GetSystemPID");
  FSetConnectID = Resolve<tvinterface::SetConnectIDFunction>(library, "SetConnectID");
  FSetWiFiInfo = Resolve<tvinterface::SetWiFiInfoFunction>(library, "SetWiFiInfo");
  FSetWiFiInfoNoBak = Resolve<tvinterface::SetWiFiInfoNoBakFunction>(library, "SetWiFiInfoNoBak");
  FReWriteRDInfo = Resolve<tvinterface::ReWriteRDInfoFunction>(library, "ReWriteRDInfo");
}

const char* DeviceLink::SystemId() const { return FGetSystemPID ? FGetSystemPID() : nullptr; }

void DeviceLink::StoreWiFi(const wchar_t* ssid, const wchar_t* password,
                           const wchar_t* authentication, std::uint32_t backup) const {
  std::string ansiSsid = ToValueBuffer(ssid, "network name");
  std::string ansiPassword = ToValueBuffer(password, "password");
  std::string ansiAuthentication = ToValueBuffer(authentication, "authentication name");
  // Callers pass the flag in a 32-bit slot of which only the low byte is theirs.
  bool keepBackup = (backup & 0xFF) != 0;
  tvinterface::SetWiFiInfoFunction write = keepBackup ? FSetWiFiInfoNoBak : FSetWiFiInfo;
  if (write) write(ansiSsid.c_str(), ansiPassword.c_str(), ansiAuthentication.c_str());
}

void DeviceLink::SendRemoteDesktopInfo(const wchar_t* path) const {
  if (FReWriteRDInfo) FReWriteRDInfo(path);
}

}  // namespace k3307::bridge
