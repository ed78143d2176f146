/*
 * Lists the devices named in the settings and gives out their texts. A client calls each listing
 * or text method twice, first without a buffer for the size and then with one for the data. The
 * three text methods share DeviceText, which finds the device, applies injected failures and
 * leaves the copying to GiveText.
 */
#include "sim/tablet/DeviceManager.h"

#include <algorithm>
#include <cstring>

namespace k3307::tablet {
namespace {

constexpr wchar_t Description[] = L"Simulated tablet";
constexpr wchar_t Manufacturer[] = L"K3307";

// The two-call pattern of IPortableDeviceManager::GetDeviceFriendlyName and its kin: the
// length first, then the text into the caller's buffer.
HRESULT GiveText(const std::wstring& value, WCHAR* text, DWORD* length) {
  if (!length) return E_POINTER;
  // Lengths count characters including the terminator: "K3307" needs 6. A buffer of 5 is refused,
  // and the 6 is written back so the caller can enlarge it.
  DWORD needed = static_cast<DWORD>(value.size() + 1);
  if (!text) {
    *length = needed;
    return S_OK;
  }
  if (*length < needed) {
    *length = needed;
    return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  }
  // The copy takes the terminator along, and the character count becomes bytes only here.
  std::memcpy(text, value.c_str(), needed * sizeof(wchar_t));
  *length = needed;
  return S_OK;
}

}  // namespace

DeviceManager::DeviceManager(std::shared_ptr<Settings> settings) : FSettings(std::move(settings)) {}

HRESULT DeviceManager::GetDevices(LPWSTR* ids, DWORD* count) {
  if (!count) return E_POINTER;
  // The two halves of the pattern carry different operation names, so a test can fail the count
  // and the list separately.
  Injected injected = FSettings->Failure(ids ? L"Manager.GetDeviceList" : L"Manager.GetDeviceCount");
  if (injected.Result != S_OK) return injected.Result;
  const auto& devices = FSettings->Devices();
  if (!ids) {
    *count = FSettings->ReportedDeviceCount().value_or(static_cast<DWORD>(devices.size()));
    return S_OK;
  }
  // Fills no more than the caller has room for: with room for 5 and 2 devices it gives 2, with
  // room for 1 it gives 1 and still returns S_OK.
  DWORD given = std::min<DWORD>(*count, static_cast<DWORD>(devices.size()));
  for (DWORD i = 0; i < given; ++i) {
    ids[i] = TaskString(devices[i].Id);
    if (!ids[i]) {
      // On failure the strings already allocated are released, so the caller owns nothing and must
      // not read the array.
      for (DWORD j = 0; j < i; ++j) CoTaskMemFree(ids[j]);
      return E_OUTOFMEMORY;
    }
  }
  *count = given;
  return S_OK;
}

HRESULT DeviceManager::RefreshDeviceList() { return S_OK; }

// The text is either a member of the device's settings or, when field is null, the fixed string.
// Callers pass exactly one of the two, as a null fixed string could not be turned into a wstring.
HRESULT DeviceManager::DeviceText(const wchar_t* operation, LPCWSTR id,
                                  const std::wstring DeviceSettings::*field, const wchar_t* fixed,
                                  WCHAR* text, DWORD* length) {
  const DeviceSettings* device = id ? FSettings->Device(id) : nullptr;
  // A null id and an unknown one get the same answer.
  if (!device) return E_INVALIDARG;
  Injected injected = FSettings->Failure(operation, L"", device);
  if (injected.Result != S_OK) return injected.Result;
  return GiveText(field ? device->*field : std::wstring(fixed), text, length);
}

HRESULT DeviceManager::GetDeviceFriendlyName(LPCWSTR id, WCHAR* name, DWORD* length) {
  return DeviceText(L"Manager.GetDeviceFriendlyName", id, &DeviceSettings::FriendlyName, nullptr, name,
                    length);
}

HRESULT DeviceManager::GetDeviceDescription(LPCWSTR id, WCHAR* text, DWORD* length) {
  return DeviceText(L"Manager.GetDeviceDescription", id, nullptr, Description, text, length);
}

HRESULT DeviceManager::GetDeviceManufacturer(LPCWSTR id, WCHAR* text, DWORD* length) {
  return DeviceText(L"Manager.GetDeviceManufacturer", id, nullptr, Manufacturer, text, length);
}

HRESULT DeviceManager::GetDeviceProperty(LPCWSTR, LPCWSTR, BYTE*, DWORD*, DWORD*) { return E_NOTIMPL; }

// Reports zero devices with success, so a client sees an empty list, not an error.
HRESULT DeviceManager::GetPrivateDevices(LPWSTR*, DWORD* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

}  // namespace k3307::tablet
