#pragma once
#include <string>
#include <vector>

#include "common/ConnectionInfoFile.h"

namespace k3307::devicelink {

// The tablet's Wi-Fi data as the bridge hands it over, in the ANSI code page.
struct WiFiValues {
  std::string Ssid;
  std::string Password;
  std::string Key;
};

// The device-link library's writes of "ConnectInfo.ini". A group of keys is written whole
// or not at all: a refused value (a line break, an unusable path) or a write the platform
// fails leaves every key of the group as it was, the whole write counts as failed, and
// nothing is sent.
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
  static void AddWiFi(std::vector<ProfileValueA>& group, const char* section, const WiFiValues& values);
  WiFiValues ReadWiFiForBackup() const;

  ConnectionInfoFileA FFile;
};

}  // namespace k3307::devicelink
