/*
 * Writes a network adapter and driver entries under HKEY_LOCAL_MACHINE and takes them out again.
 * The constructor notes whether the class key exists and clears leftovers, and the destructor
 * clears once more, so the object has to outlive the driver run that reads the entries. FDrivers
 * numbers the entries on across several AddDrivers calls.
 */
#include "tests/bridge/NetworkClassRegistry.h"

#include <gtest/gtest.h>

#include "common/DebugOutput.h"

namespace k3307::test {
namespace {

constexpr wchar_t ClassKey[] =
    L"System\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}";
constexpr wchar_t ClassGuid[] = L"{4d36e972-e325-11ce-bfc1-08002be10318}";
// One device instance of our own, beside whatever the prefix lists.
constexpr wchar_t AdapterKey[] = L"System\\CurrentControlSet\\Enum\\PCI\\K3307_TEST_ADAPTER";
// RemoveAll deletes the subkeys 0000 to 0015 and no higher ones, so AddDrivers must not go past
// this number.
constexpr std::size_t MaxDrivers = 16;

std::wstring DriverKey(std::size_t index) { return Format(L"%s\\%04u", ClassKey, static_cast<unsigned>(index)); }

void SetText(HKEY key, const wchar_t* name, const std::wstring& value, DWORD type = REG_SZ) {
  // A multi-string ends with an extra terminator.
  std::wstring data = value + (type == REG_MULTI_SZ ? std::wstring(1, L'\0') : std::wstring());
  // The size includes the terminator that c_str() supplies after the data. "AB" takes 3 characters
  // or 6 bytes as plain text, and 4 characters or 8 bytes as a multi-string.
  LONG result = RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                               static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  EXPECT_EQ(result, ERROR_SUCCESS) << "writing a registry value";
}

// The caller closes the key. After a failure the result is null and the failure is already
// recorded, so callers just skip their writes.
HKEY Create(const std::wstring& path) {
  HKEY key = nullptr;
  LONG result = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr);
  EXPECT_EQ(result, ERROR_SUCCESS) << "creating a registry key";
  return key;
}

}  // namespace

NetworkClassRegistry::NetworkClassRegistry() {
  HKEY key = nullptr;
  // Has to be known before AddDrivers runs, as creating an entry also creates an absent class key
  // above it.
  FClassExisted = RegOpenKeyExW(HKEY_LOCAL_MACHINE, ClassKey, 0, KEY_READ, &key) == ERROR_SUCCESS;
  if (key) RegCloseKey(key);
  RemoveAll();
}

NetworkClassRegistry::~NetworkClassRegistry() { RemoveAll(); }

void NetworkClassRegistry::RemoveAll() {
  RegDeleteTreeW(HKEY_LOCAL_MACHINE, AdapterKey);
  for (std::size_t i = 0; i < MaxDrivers; ++i) RegDeleteTreeW(HKEY_LOCAL_MACHINE, DriverKey(i).c_str());
  if (!FClassExisted) RegDeleteTreeW(HKEY_LOCAL_MACHINE, ClassKey);
}

void NetworkClassRegistry::AddAdapter(const std::wstring& hardwareId, const std::wstring& description) {
  HKEY key = Create(std::wstring(AdapterKey) + L"\\0");
  if (!key) return;
  SetText(key, L"ClassGUID", ClassGuid);
  SetText(key, L"HardwareID", hardwareId, REG_MULTI_SZ);
  SetText(key, L"DeviceDesc", description);
  RegCloseKey(key);
}

void NetworkClassRegistry::AddDrivers(const std::vector<DriverEntry>& entries) {
  // The assertion returns before the first write, so a list that is too long adds nothing.
  ASSERT_LE(FDrivers + entries.size(), MaxDrivers);
  for (const auto& entry : entries) {
    HKEY key = Create(DriverKey(FDrivers++));
    if (!key) continue;
    SetText(key, L"DriverDesc", entry.Description);
    SetText(key, L"NetCfgInstanceId", entry.InstanceId);
    RegCloseKey(key);
  }
}

}  // namespace k3307::test
