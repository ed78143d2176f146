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

bool ConnectionInfoWriter::WriteWiFi(const WiFiValues& values) const {
  return CheckWiFi(values) && PutWiFi(WiFiSectionA, values);
}

bool ConnectionInfoWriter::WriteWiFiWithBackup(const WiFiValues& values) const {
  // A backup that could not be stored stops the write: [WiFi] would otherwise lose the
  // values it held.
  return CheckWiFi(values) && PutWiFi(WiFiBackupSectionA, ReadWiFiForBackup()) && PutWiFi(WiFiSectionA, values);
}

bool ConnectionInfoWriter::CheckWiFi(const WiFiValues& values) const {
  return FFile.CheckWrite(WiFiSectionA, SsidKeyA, values.Ssid) &&
         FFile.CheckWrite(WiFiSectionA, PasswordKeyA, values.Password) &&
         FFile.CheckWrite(WiFiSectionA, KeyKeyA, values.Key);
}

// The wizard reads these values back and sends them again, and the backup is restored from
// them: each must come back exactly as typed, blanks and quotes at its ends included.
bool ConnectionInfoWriter::PutWiFi(const char* section, const WiFiValues& values) const {
  return FFile.WriteExact(section, SsidKeyA, values.Ssid) && FFile.WriteExact(section, PasswordKeyA, values.Password) &&
         FFile.WriteExact(section, KeyKeyA, values.Key);
}

WiFiValues ConnectionInfoWriter::ReadWiFiForBackup() const {
  return {FFile.Read(WiFiSectionA, SsidKeyA, MissingBackupValue, BackupReadBytes),
          FFile.Read(WiFiSectionA, PasswordKeyA, MissingBackupValue, BackupReadBytes),
          FFile.Read(WiFiSectionA, KeyKeyA, MissingBackupValue, BackupReadBytes)};
}

}  // namespace k3307::devicelink
