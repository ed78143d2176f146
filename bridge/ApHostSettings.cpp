#include "bridge/ApHostSettings.h"

#include "common/ApHostContract.h"
#include "common/ConnectionInfoFile.h"
#include "common/DebugOutput.h"

namespace k3307::bridge {
namespace {

constexpr DWORD ValueUnits = 128;
// The key list of a section the host wrote for a handful of adapters fits the first
// buffer; a file grown beyond the last is read no further.
constexpr DWORD FirstKeyListUnits = 4096;
constexpr DWORD MaxKeyListUnits = 1024 * 1024;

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

std::vector<std::wstring> ApHostSettings::KeyNames() const {
  // GetPrivateProfileStringW with no key name lists the keys, each terminated, and answers
  // the buffer size - 2 when the list did not fit.
  std::wstring list;
  for (DWORD units = FirstKeyListUnits;; units *= 2) {
    list.assign(units, L'\0');
    DWORD length = GetPrivateProfileStringW(aphost::Section, nullptr, L"", list.data(), units, FPath.c_str());
    if (length + 2 < units) {
      list.resize(length);
      break;
    }
    if (units >= MaxKeyListUnits) {
      DebugOut(Format(L"[K3307] ApHost.ini [Info] lists more keys than %u characters hold; the rest are passed over",
                      static_cast<unsigned>(units)));
      list.resize(list.rfind(L'\0', length - 1) + 1);  // the last whole name
      break;
    }
  }
  std::vector<std::wstring> names;
  for (std::size_t at = 0; at < list.size();) {
    std::size_t end = list.find(L'\0', at);
    if (end == std::wstring::npos) end = list.size();
    if (end > at) names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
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
