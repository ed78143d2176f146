#include "devicelink/ConnectionInfoWriter.h"

#include "common/TextConversion.h"

namespace k3307::devicelink {
namespace {

using namespace connectinfo;

// The backup keeps a [WiFi] value whole: up to the 255 bytes a value can hold, plus the
// closing quote that GetPrivateProfileString counts against the buffer when the value is
// quoted.
constexpr std::size_t BackupReadBytes = AnsiValueBufferBytes + 1;
constexpr char MissingBackupValue[] = "NULL";

}  // namespace

ConnectionInfoWriter::ConnectionInfoWriter(const std::wstring& directory) : FFile(directory) {}

bool ConnectionInfoWriter::WriteSystemPid(const std::string& identity) const {
  return FFile.Write(InformationSectionA, SystemPIDKeyA, identity);
}

bool ConnectionInfoWriter::WriteConnectId(const std::string& id) const {
  return FFile.Write(InformationSectionA, ConnectIDKeyA, id);
}

// The re-send timer sends [WiFi] as it finds it: the keys change together or not at all,
// so a failure never pairs a new name with an old password.
bool ConnectionInfoWriter::WriteWiFi(const WiFiValues& values) const {
  std::vector<ProfileValueA> group;
  AddWiFi(group, WiFiSectionA, values);
  return FFile.WriteAllExact(group);
}

bool ConnectionInfoWriter::WriteWiFiWithBackup(const WiFiValues& values) const {
  std::vector<ProfileValueA> group;
  AddWiFi(group, WiFiBackupSectionA, ReadWiFiForBackup());
  AddWiFi(group, WiFiSectionA, values);
  return FFile.WriteAllExact(group);
}

// The wizard reads these values back and sends them again, and the backup is restored from
// them: each must come back exactly as typed, blanks and quotes at its ends included.
void ConnectionInfoWriter::AddWiFi(std::vector<ProfileValueA>& group, const char* section, const WiFiValues& values) {
  group.push_back({section, SsidKeyA, values.Ssid});
  group.push_back({section, PasswordKeyA, values.Password});
  group.push_back({section, KeyKeyA, values.Key});
}

WiFiValues ConnectionInfoWriter::ReadWiFiForBackup() const {
  return {FFile.Read(WiFiSectionA, SsidKeyA, MissingBackupValue, BackupReadBytes),
          FFile.Read(WiFiSectionA, PasswordKeyA, MissingBackupValue, BackupReadBytes),
          FFile.Read(WiFiSectionA, KeyKeyA, MissingBackupValue, BackupReadBytes)};
}

}  // namespace k3307::devicelink
