/*
 * Declares the object a client asks which devices exist before it opens one. It keeps nothing but
 * the settings, from which each answer is read anew, so calls may come in any order.
 */
#pragma once
#include <memory>

#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"
#include "sim/tablet/Settings.h"

namespace k3307::tablet {

// Lists the simulated devices with their friendly names.
class DeviceManager : public ComObject<IPortableDeviceManager> {
 public:
  explicit DeviceManager(std::shared_ptr<Settings> settings);

  // With null ids only the count is returned. Otherwise count is the array's capacity on entry and
  // the number filled on return, and the caller frees each string with CoTaskMemFree.
  HRESULT STDMETHODCALLTYPE GetDevices(LPWSTR* ids, DWORD* count) override;
  HRESULT STDMETHODCALLTYPE RefreshDeviceList() override;
  HRESULT STDMETHODCALLTYPE GetDeviceFriendlyName(LPCWSTR id, WCHAR* name, DWORD* length) override;
  HRESULT STDMETHODCALLTYPE GetDeviceDescription(LPCWSTR id, WCHAR* text, DWORD* length) override;
  HRESULT STDMETHODCALLTYPE GetDeviceManufacturer(LPCWSTR id, WCHAR* text, DWORD* length) override;
  HRESULT STDMETHODCALLTYPE GetDeviceProperty(LPCWSTR id, LPCWSTR property, BYTE* data, DWORD* size,
                                              DWORD* type) override;
  HRESULT STDMETHODCALLTYPE GetPrivateDevices(LPWSTR* ids, DWORD* count) override;

 private:
  // The operation names the call for injected failures.
  HRESULT DeviceText(const wchar_t* operation, LPCWSTR id, const std::wstring DeviceSettings::*field,
                     const wchar_t* fixed, WCHAR* text, DWORD* length);

  std::shared_ptr<Settings> FSettings;
};

}  // namespace k3307::tablet
