#include "bridge/ApHostSettings.h"

#include "common/ApHostContract.h"
#include "common/ConnectionInfoFile.h"
#include "common/DebugOutput.h"

namespace k3307::bridge {
namespace {

constexpr DWORD ValueUnits = 128;

}  // namespace

ApHostSettings::ApHostSettings(const std::wstring& programDirectory)
    : FPath(Format(L"%s\\%s", programDirectory.c_str(), aphost::FileName)) {}

std::wstring ApHostSettings::Read(const std::wstring& key, const wchar_t* fallback) const {
  wchar_t value[ValueUnits] = {};
  DWORD length = GetPrivateProfileStringW(aphost::Section, key.c_str(), fallback, value, ValueUnits, FPath.c_str());
  return std::wstring(value, length);
}

int ApHostSettings::ReadInt(const wchar_t* key, int fallback) const {
  return static_cast<int>(GetPrivateProfileIntW(aphost::Section, key, fallback, FPath.c_str()));
}

BOOL ApHostSettings::Write(const wchar_t* key, const std::wstring& value) const {
  if (FPath.size() >= MaxProfilePath) {
    DebugOut(L"[K3307] ApHost.ini not written, its path is too long: " + FPath);
    return FALSE;
  }
  if (HasLineBreak(value)) {
    DebugOut(Format(L"[K3307] ApHost.ini [Info] %s not written: the value holds a line break", key));
    return FALSE;
  }
  return WritePrivateProfileStringW(aphost::Section, key, value.c_str(), FPath.c_str());
}

}  // namespace k3307::bridge
