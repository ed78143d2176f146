#include "bridge/AdapterLookup.h"

#include <windows.h>
#include <setupapi.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <optional>
#include <type_traits>

#include "common/DebugOutput.h"

namespace k3307::bridge {
namespace {

// The network-adapter setup class.
constexpr GUID NetworkClass = {0x4D36E972, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};
constexpr wchar_t NetworkClassKey[] =
    L"System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
constexpr wchar_t AdapterVendor[] = L"VEN_10EC";
constexpr DWORD HardwareIdBytes = 512;
constexpr std::size_t DescriptionUnits = 256;
constexpr std::size_t DriverValueUnits = 128;
constexpr std::size_t ComparedProductUnits = 10;

struct DeviceListCloser {
  void operator()(HDEVINFO list) const { SetupDiDestroyDeviceInfoList(list); }
};
using UniqueDeviceList = std::unique_ptr<void, DeviceListCloser>;

struct KeyCloser {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

UniqueKey OpenForReading(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return nullptr;
  return UniqueKey(key);
}

// A string value cut to units - 1 characters; empty when missing or not a string. A
// longer value is read whole and cut, not dropped: only its beginning is compared.
std::wstring ReadText(HKEY key, const wchar_t* name, std::size_t units) {
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return {};
  // Zero-filled with a unit to spare, so a value stored without its terminator ends too.
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return {};
  text.resize(wcsnlen(text.c_str(), std::min(text.size(), units - 1)));
  return text;
}

// The property's first string. A list longer than `bytes` is read whole rather than
// missed: only its first string counts.
std::optional<std::wstring> DeviceProperty(HDEVINFO list, SP_DEVINFO_DATA& device, DWORD property,
                                           DWORD bytes) {
  DWORD needed = 0;
  SetupDiGetDeviceRegistryPropertyW(list, &device, property, nullptr, nullptr, 0, &needed);
  bytes = std::max(bytes, needed);
  // Zero-filled with room beyond `bytes`, so even a full buffer stays terminated.
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (!SetupDiGetDeviceRegistryPropertyW(list, &device, property, nullptr,
                                         reinterpret_cast<BYTE*>(text.data()), bytes, nullptr))
    return std::nullopt;
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

// The description of the first present network adapter whose first hardware identifier
// names the vendor (case-sensitive, as the platform writes it).
std::optional<std::wstring> FindVendorAdapter() {
  HDEVINFO raw = SetupDiGetClassDevsW(&NetworkClass, nullptr, nullptr, DIGCF_PRESENT);
  if (raw == INVALID_HANDLE_VALUE) return std::nullopt;
  UniqueDeviceList list(raw);
  SP_DEVINFO_DATA device = {};
  device.cbSize = sizeof device;
  for (DWORD index = 0; SetupDiEnumDeviceInfo(raw, index, &device); ++index) {
    auto hardwareId = DeviceProperty(raw, device, SPDRP_HARDWAREID, HardwareIdBytes);
    if (!hardwareId || hardwareId->find(AdapterVendor) == std::wstring::npos) continue;
    std::wstring description =
        DeviceProperty(raw, device, SPDRP_DEVICEDESC, DescriptionUnits * sizeof(wchar_t)).value_or(L"");
    return description.substr(0, DescriptionUnits - 1);
  }
  return std::nullopt;
}

void CollectIdentifiers(SoftApAdapter& adapter) {
  UniqueKey classKey = OpenForReading(NetworkClassKey);
  if (!classKey) return;
  DWORD subkeys = 0;
  if (RegQueryInfoKeyW(classKey.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
      subkeys == 0)
    return;
  adapter.Identifiers.clear();
  for (DWORD index = 0; index < subkeys; ++index) {
    wchar_t name[256] = {};
    DWORD nameUnits = 256;
    if (RegEnumKeyExW(classKey.get(), index, name, &nameUnits, nullptr, nullptr, nullptr,
                      nullptr) != ERROR_SUCCESS)
      continue;
    UniqueKey entry = OpenForReading(Format(L"%s\\%s", NetworkClassKey, name));
    if (!entry) continue;
    if (!SameProduct(ReadText(entry.get(), L"DriverDesc", DriverValueUnits), adapter.Description))
      continue;
    adapter.Identifiers.push_back(ReadText(entry.get(), L"NetCfgInstanceId", DriverValueUnits));
  }
}

}  // namespace

bool SameProduct(const std::wstring& driverDescription, const std::wstring& adapterDescription) {
  return _wcsnicmp(driverDescription.c_str(), adapterDescription.c_str(), ComparedProductUnits) == 0;
}

bool LookUpSoftApAdapter(SoftApAdapter& adapter) {
  auto description = FindVendorAdapter();
  if (!description) return false;
  adapter.Description = *description;
  DebugOut(L"[K3307] " + adapter.Description);
  CollectIdentifiers(adapter);
  return true;
}

}  // namespace k3307::bridge
