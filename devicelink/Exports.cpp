// The five exports: thin borders that catch everything, refuse what they cannot use and
// hand off to the library's C++.
#include <windows.h>

#include <string>

#include "common/DebugOutput.h"
#include "common/ExportGuard.h"
#include "devicelink/DeviceLink.h"
#include "devicelink/TvInterface.h"

namespace {

using namespace k3307;

constexpr char NullArgument[] = "[K3307] %s refused: a null argument\n";

// The fold stops at the first null pointer and the line names the export, not the argument. Empty
// strings pass; only null is refused.
template <typename... Arguments>
bool AllGiven(const char* exportName, Arguments... arguments) {
  if (((arguments != nullptr) && ...)) return true;
  DebugOut(Format(NullArgument, exportName));
  return false;
}

}  // namespace

extern "C" {

// Null has two sources: Guarded reports a failure, or RecordSystemPid itself returns null.
// Otherwise the pointer leads to the identity held in the module's state, not to a copy made for
// the caller.
char* WINAPI GetSystemPID() {
  char* identity = nullptr;
  if (!Guarded("GetSystemPID", [&] { identity = devicelink::RecordSystemPid(); })) return nullptr;
  return identity;
}

void WINAPI SetConnectID(const char* id) {
  if (!AllGiven("SetConnectID", id)) return;
  // The std::string is built inside the guarded lambda, so a failed allocation is caught as well.
  // Building it from null would be undefined, hence the check before.
  Guarded("SetConnectID", [&] { devicelink::RecordConnectId(id); });
}

void WINAPI SetWiFiInfo(const char* ssid, const char* password, const char* key) {
  if (!AllGiven("SetWiFiInfo", ssid, password, key)) return;
  Guarded("SetWiFiInfo", [&] { devicelink::RecordWiFi({ssid, password, key}, false); });
}

void WINAPI SetWiFiInfoNoBak(const char* ssid, const char* password, const char* key) {
  if (!AllGiven("SetWiFiInfoNoBak", ssid, password, key)) return;
  Guarded("SetWiFiInfoNoBak", [&] { devicelink::RecordWiFi({ssid, password, key}, true); });
}

void WINAPI ReWriteRDInfo(const wchar_t* path) {
  if (!AllGiven("ReWriteRDInfo", path)) return;
  Guarded("ReWriteRDInfo", [&] { devicelink::SendRemoteDesktopInfo(path); });
}

}  // extern "C"
