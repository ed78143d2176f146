/*
 * Looks for the tablet in two passes and returns the first match already open. The first pass
 * opens only devices whose friendly name holds the model code. The second has to open a device
 * before it can read the name of its root object, and closes it again when that name does not
 * match. Names seen and steps that fail are written to the debug output.
 */
#include "devicelink/DeviceChooser.h"

#include <cwchar>
#include <string>

#include "common/DebugOutput.h"
#include "devicelink/ClientInformation.h"
#include "devicelink/CoTaskMemory.h"
#include "devicelink/DeviceObjectReader.h"
#include "devicelink/PortableDeviceList.h"

namespace k3307::devicelink {
namespace {

using Microsoft::WRL::ComPtr;

// The tablet's model code; names are lower-cased before they are searched for it.
constexpr wchar_t ModelCode[] = L"k3307";

constexpr wchar_t FriendlyNameLine[] = L"Friendly Name: %ws\n";
constexpr wchar_t ObjectNameLine[] = L"Object Name: %ws\n";
constexpr wchar_t FoundLine[] = L"Find Device : %ws\n";
constexpr wchar_t NotByFriendlyName[] = L"Can't find device [ChooseDevice], compare object name";
constexpr wchar_t NoneSelected[] = L"No device was selected, so exit immediately.";
constexpr wchar_t DeviceCreateFailed[] =
    L"! Failed to CoCreateInstance CLSID_PortableDeviceFTM, hr = 0x%lx\n";
constexpr wchar_t AddNameFailed[] =
    L"! Failed to add WPD_OBJECT_NAME to IPortableDeviceKeyCollection, hr= 0x%lx\n";

// Lower case by the rules of the user's locale (ASCII and the locale's own letters).
std::wstring LowerCase(const std::wstring& text) {
  // LCMapStringW refuses a source length of 0, so an empty name never reaches it.
  if (text.empty()) return text;
  std::wstring lower(text.size(), L'\0');
  int length = LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_LOWERCASE, text.c_str(),
                            static_cast<int>(text.size()), lower.data(), static_cast<int>(lower.size()));
  // When the mapping fails the text is searched as it came, so a name already in lower case can
  // still match.
  return length > 0 ? lower.substr(0, length) : text;
}

// The code may stand anywhere in the name: "My K3307 Tab" becomes "my k3307 tab" and matches.
bool HoldsModelCode(const std::wstring& name) {
  return LowerCase(name).find(ModelCode) != std::wstring::npos;
}

ComPtr<IPortableDevice> NewDevice() {
  ComPtr<IPortableDevice> device;
  HRESULT result = CoCreateInstance(wpd::CLSID_PortableDeviceFTM, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&device));
  if (FAILED(result) || !device) {
    DebugOut(Format(DeviceCreateFailed, static_cast<unsigned long>(FAILED(result) ? result : E_UNEXPECTED)));
    return nullptr;
  }
  return device;
}

ComPtr<IPortableDevice> OpenedDevice(const wchar_t* id, ClientInformation& client) {
  ComPtr<IPortableDevice> device = NewDevice();
  if (!device || FAILED(OpenDevice(device.Get(), id, client))) return nullptr;
  return device;
}

ComPtr<IPortableDevice> ChooseByFriendlyName() {
  ClientInformation client;
  PortableDeviceList devices;
  for (std::size_t i = 0; i < devices.Count(); ++i) {
    std::wstring name = devices.FriendlyName(i);
    DebugOut(Format(FriendlyNameLine, name.c_str()));
    if (!HoldsModelCode(name)) continue;
    DebugOut(Format(FoundLine, name.c_str()));
    // A matching device that cannot be opened does not end the search; the next one is tried.
    if (auto device = OpenedDevice(devices.Id(i), client)) return device;
  }
  return nullptr;
}

// The name of the device's root object; false, after the failing step's line, when the
// device does not tell it.
bool ReadRootName(IPortableDevice* device, std::wstring& name) {
  DeviceObjectReader reader(device, {{wpd::WPD_OBJECT_NAME, AddNameFailed}});
  if (!reader.Ready()) return false;
  auto values = reader.Read(wpd::WPD_DEVICE_OBJECT_ID);
  if (!values) return false;
  // A root object without a name gives an empty string and still counts as read; the empty name
  // then fails the search for the model code.
  name = StringValue(values.Get(), wpd::WPD_OBJECT_NAME);
  return true;
}

ComPtr<IPortableDevice> ChooseByObjectName() {
  ClientInformation client;
  PortableDeviceList devices;
  for (std::size_t i = 0; i < devices.Count(); ++i) {
    auto device = OpenedDevice(devices.Id(i), client);
    if (!device) continue;
    std::wstring name;
    if (ReadRootName(device.Get(), name)) {
      DebugOut(Format(ObjectNameLine, name.c_str()));
      // A name of 259 units is still searched; one of 260 or more is passed over even if it holds
      // the code.
      if (FitsValueBuffer(name) && HoldsModelCode(name)) {
        DebugOut(Format(FoundLine, name.c_str()));
        return device;
      }
    }
    // Reached both when the name could not be read and when it does not match, so no rejected
    // device stays open while the next is tried.
    device->Close();
  }
  return nullptr;
}

}  // namespace

ComPtr<IPortableDevice> ChooseTablet() {
  if (auto device = ChooseByFriendlyName()) return device;
  DebugOut(std::wstring(NotByFriendlyName));
  if (auto device = ChooseByObjectName()) return device;
  DebugOut(std::wstring(NoneSelected));
  return nullptr;
}

}  // namespace k3307::devicelink
