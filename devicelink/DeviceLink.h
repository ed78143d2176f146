#pragma once
#include <string>

#include "devicelink/ConnectionInfoWriter.h"

namespace k3307::devicelink {

// What the five exports do, as plain C++ that may throw; the exports catch at the border.

// Reads the identifying number and records it as [Information] SystemPID; the identity
// buffer, or null when COM could not be started.
char* RecordSystemPid();

// Write their keys into "ConnectInfo.ini", then send the whole file to the tablet. A
// refused write sends nothing, so the tablet's copy stays as it was.
void RecordConnectId(const std::string& id);
void RecordWiFi(const WiFiValues& values, bool withBackup);

// Sends the file at `path` to the tablet in place of its "Info.ini"; when nothing is at
// `path`, deletes the tablet's "Info.ini".
void SendRemoteDesktopInfo(const std::wstring& path);

}  // namespace k3307::devicelink
