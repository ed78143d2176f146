#pragma once
#include <string>

namespace k3307::standin {

// What the device maker's host may rely on from its caller, checked before any work: a
// breach is reported (a debugger line and a line in ApHost.log) and the run refused.

// Exit code of a run refused so.
inline constexpr int ContractBreachExitCode = 2;

// Started in its own folder, where ApHost.ini lies: the maker's host may open the file by
// its bare name.
bool StartedInOwnFolder();

// "-StartSoftAP" is for an adapter that "-GetDevices" listed: [Info] Index is one of the
// listed indexes (below Count) and IndexName is that adapter's name.
bool StartsAListedAdapter(const std::wstring& settingsPath);

// Reports a command line other than one of the three switches.
void ReportUnknownCommandLine(const std::wstring& commandLine);

}  // namespace k3307::standin
