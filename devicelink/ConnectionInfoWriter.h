#pragma once
#include <string>

#include "common/ConnectionInfoFile.h"

namespace k3307::devicelink {

// The tablet's Wi-Fi data as the bridge hands it over, in the ANSI code page.
struct WiFiValues {
  std::string Ssid;
  std::string Password;
  std::string Key;
};

// The device-link library's writes of "ConnectInfo.ini". Each write of a group of keys is
// checked whole first: a refused value (a line break, an unusable path) leaves every key of
// the group as it was, so the file never holds half of a change. A write the platform
// fails ends the group there and the whole write counts as failed, so nothing is sent.
class ConnectionInfoWriter {
 public:
  explicit ConnectionInfoWriter(const std::wstring& directory);

  const std::wstring& Path() const { return FFile.Path(); }

  bool WriteSystemPid(const std::string& identity) const;
  bool WriteConnectId(const std::string& id) const;
  bool WriteWiFi(const WiFiValues& values) const;
  // Wi-Fi values are stored so that a profile read gives each back exactly as given.
  // Copies the [WiFi] keys in force into [WiFi-BAK] first ("NULL" where one is missing,
  // each value whole), then writes [WiFi].
  bool WriteWiFiWithBackup(const WiFiValues& values) const;

 private:
  bool CheckWiFi(const WiFiValues& values) const;
  bool PutWiFi(const char* section, const WiFiValues& values) const;
  WiFiValues ReadWiFiForBackup() const;

  ConnectionInfoFileA FFile;
};

}  // namespace k3307::devicelink
