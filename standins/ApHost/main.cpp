// ApHost.exe: the access-point host, for a PC without the device maker's. Runs without a
// window, with one switch:
//   -GetDevices   lists the network adapters into [Info] of ApHost.ini beside it
//   -StartSoftAP  runs the access point named by [Info] SSID and Key until -StopSoftAP
//   -StopSoftAP   stops it
// What fails is written to ApHost.log beside it; a caller that breaks the host's contract
// (standins/ApHost/CallerContract.h) is also reported to the debugger and refused.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "common/ApHostContract.h"
#include "common/ProgramDirectory.h"
#include "standins/ApHost/AdapterListing.h"
#include "standins/ApHost/CallerContract.h"
#include "standins/ApHost/HostLog.h"
#include "standins/ApHost/HostedNetwork.h"

namespace {

using namespace k3307;
using namespace k3307::standin;

std::wstring SettingsPath() { return ProgramDirectory() + L"\\" + aphost::FileName; }

int Run(const std::wstring& command) {
  bool known = command == aphost::GetDevicesSwitch || command == aphost::StartSoftAPSwitch ||
               command == aphost::StopSoftAPSwitch;
  if (!known) {
    ReportUnknownCommandLine(command);
    return ContractBreachExitCode;
  }
  if (!StartedInOwnFolder()) return ContractBreachExitCode;
  if (command == aphost::GetDevicesSwitch) return WriteAdapterList(SettingsPath(), ListAdapters()) ? 0 : 1;
  if (command == aphost::StopSoftAPSwitch) return StopAccessPoint();
  AccessPointRequest request = ReadAccessPointRequest(SettingsPath());
  if (!Usable(request)) return 1;
  if (!StartsAListedAdapter(SettingsPath())) return ContractBreachExitCode;
  return RunAccessPoint(request);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::wstring command = arguments && count == 2 ? arguments[1] : L"";
  if (arguments) LocalFree(arguments);
  return Run(command);
}
