#pragma once
// The five exports of TvInterface.dll, as a caller binds them by name. Standard calling
// convention; texts are ANSI except the path of ReWriteRDInfo; strings passed in stay the
// caller's; nothing is thrown across. Each export does its COM work on a thread of its
// own in the multithreaded apartment and returns when it is done, whatever apartment the
// calling thread is in.
#include <windows.h>

extern "C" {

// Reads the base PC's identifying number and records it as [Information] SystemPID. The
// library's own 256-byte buffer, valid while the library is loaded; null when COM could
// not be started.
char* WINAPI GetSystemPID();
// Write their keys into "ConnectInfo.ini" beside the program, then send the whole file
// to the tablet. SetWiFiInfoNoBak first copies [WiFi] into [WiFi-BAK].
void WINAPI SetConnectID(const char* id);
void WINAPI SetWiFiInfo(const char* ssid, const char* password, const char* key);
void WINAPI SetWiFiInfoNoBak(const char* ssid, const char* password, const char* key);
// Sends the file at `path` to the tablet in place of its "Info.ini"; when nothing is at
// `path`, deletes the tablet's "Info.ini".
void WINAPI ReWriteRDInfo(const wchar_t* path);

}  // extern "C"

namespace k3307::tvinterface {

using GetSystemPIDFunction = decltype(&GetSystemPID);
using SetConnectIDFunction = decltype(&SetConnectID);
using SetWiFiInfoFunction = decltype(&SetWiFiInfo);
using SetWiFiInfoNoBakFunction = decltype(&SetWiFiInfoNoBak);
using ReWriteRDInfoFunction = decltype(&ReWriteRDInfo);

}  // namespace k3307::tvinterface
