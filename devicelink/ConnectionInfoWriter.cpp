#include "devicelink/ConnectionInfoWriter.h"

#include "common/TextConversion.h"

namespace k3307::devicelink {
namespace {

using namespace connectinfo;

// The backup keeps a [WiFi] value whole: up to the 255 bytes a value can hold, plus the
// closing quote that GetPrivateProfileStringA counts against the buffer when the value is
// quoted.
constexpr std::size_t BackupReadBytes = AnsiValueBufferBytes + 1;
constexpr char MissingBackupValue[] = "NULL";

}  // namespace

ConnectionInfoWriter::ConnectionInfoWriter(const std::string& directory) : FFile(directory) {}

bool ConnectionInfoWriter::WriteSystemPid(const std::string& identity) const {
  if (!FFile.CheckWrite(InformationSectionA, SystemPIDKeyA, identity)) return false;
  FFile.Write(InformationSectionA, SystemPIDKeyA, identity);
  return true;
}

bool ConnectionInfoWriter::WriteConnectId(const std::string& id) const {
  if (!FFile.CheckWrite(InformationSectionA, ConnectIDKeyA, id)) return false;
  FFile.Write(InformationSectionA, ConnectIDKeyA, id);
  return true;
}

bool ConnectionInfoWriter::WriteWiFi(const WiFiValues& values) const {
  if (!CheckWiFi(values)) return false;
  PutWiFi(WiFiSectionA, values);
  return true;
}

bool ConnectionInfoWriter::WriteWiFiWithBackup(const WiFiValues& values) const {
  if (!CheckWiFi(values)) return false;
  PutWiFi(WiFiBackupSectionA, ReadWiFiForBackup());
  PutWiFi(WiFiSectionA, values);
  return true;
}

bool ConnectionInfoWriter::CheckWiFi(const WiFiValues& values) const {
  return FFile.CheckWrite(WiFiSectionA, SsidKeyA, values.Ssid) &&
         FFile.CheckWrite(WiFiSectionA, PasswordKeyA, values.Password) &&
         FFile.CheckWrite(WiFiSectionA, KeyKeyA, values.Key);
}

// The wizard reads these values back and sends them again, and the backup is restored from
// them: each must come back exactly as typed, blanks and quotes at its ends included.
void ConnectionInfoWriter::PutWiFi(const char* section, const WiFiValues& values) const {
  FFile.WriteExact(section, SsidKeyA, values.Ssid);
  FFile.WriteExact(section, PasswordKeyA, values.Password);
  FFile.WriteExact(section, KeyKeyA, values.Key);
}

WiFiValues ConnectionInfoWriter::ReadWiFiForBackup() const {
  return {FFile.Read(WiFiSectionA, SsidKeyA, MissingBackupValue, BackupReadBytes),
          FFile.Read(WiFiSectionA, PasswordKeyA, MissingBackupValue, BackupReadBytes),
          FFile.Read(WiFiSectionA, KeyKeyA, MissingBackupValue, BackupReadBytes)};
}

}  // namespace k3307::devicelink
