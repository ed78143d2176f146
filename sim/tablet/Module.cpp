// The simulated tablet as an in-process COM server: the platform's Portable Devices classes,
// served over a folder. Registered under the platform's own class identifiers in a Wine
// prefix (Wine has no Portable Devices of its own), so a client cannot tell it from the
// real thing.
#include <windows.h>
#include <olectl.h>

#include <iterator>
#include <string>

#include "common/ProgramDirectory.h"
#include "sim/tablet/ClassFactory.h"
#include "sim/tablet/DeviceCalls.h"
#include "sim/tablet/Device.h"
#include "sim/tablet/DeviceManager.h"
#include "sim/tablet/KeyCollection.h"
#include "sim/tablet/PropVariantCollection.h"
#include "sim/tablet/Values.h"

namespace {

using namespace k3307;
using namespace k3307::tablet;

template <typename T, typename Interface>
ComPtr<IUnknown> Create(std::shared_ptr<Settings> settings) {
  ComPtr<IUnknown> object;
  if (auto made = Make<T>(std::move(settings))) object = static_cast<Interface*>(made.Get());
  return object;
}

struct ServedClass {
  const CLSID& Id;
  const wchar_t* Name;
  ClassFactory::Creator Creator;
};

const ServedClass Classes[] = {
    {wpd::CLSID_PortableDeviceManager, L"Manager", &Create<DeviceManager, IPortableDeviceManager>},
    {wpd::CLSID_PortableDeviceFTM, L"Device", &Create<Device, IPortableDevice>},
    {wpd::CLSID_PortableDeviceValues, L"Values", &Create<Values, IPortableDeviceValues>},
    {wpd::CLSID_PortableDeviceKeyCollection, L"KeyCollection",
     &Create<KeyCollection, IPortableDeviceKeyCollection>},
    {wpd::CLSID_PortableDevicePropVariantCollection, L"PropVariantCollection",
     &Create<PropVariantCollection, IPortableDevicePropVariantCollection>},
};

HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

std::wstring ClassKey(const CLSID& id) {
  wchar_t text[64] = {};
  StringFromGUID2(id, text, static_cast<int>(std::size(text)));
  return std::wstring(L"CLSID\\") + text;
}

LSTATUS SetString(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), name, REG_SZ, value.c_str(),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

extern "C" {

HRESULT WINAPI DllGetClassObject(REFCLSID id, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const auto& served : Classes) {
    if (!IsEqualCLSID(id, served.Id)) continue;
    auto factory = Make<ClassFactory>(served.Name, served.Creator);
    return factory ? factory->QueryInterface(iid, out) : E_OUTOFMEMORY;
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

// The server stays loaded: a process that used the tablet once is likely to use it again.
HRESULT WINAPI DllCanUnloadNow() { return S_FALSE; }

HRESULT WINAPI DllRegisterServer() {
  std::wstring path = ModuleFileName(ThisModule());
  for (const auto& served : Classes) {
    std::wstring key = ClassKey(served.Id);
    std::wstring server = key + L"\\InprocServer32";
    if (SetString(key, nullptr, std::wstring(L"K3307 simulated tablet: ") + served.Name) != ERROR_SUCCESS ||
        SetString(server, nullptr, path) != ERROR_SUCCESS ||
        SetString(server, L"ThreadingModel", L"Both") != ERROR_SUCCESS)
      return SELFREG_E_CLASS;
  }
  return S_OK;
}

LONG WINAPI TabletSimDeviceCalls() { return DeviceCallsAnswered(); }

HRESULT WINAPI DllUnregisterServer() {
  for (const auto& served : Classes) RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(served.Id).c_str());
  return S_OK;
}

}  // extern "C"
