/*
 * Prepares and performs property reads on an open portable device. The constructor goes from
 * device to content to properties to key collection and stops at the first of these it cannot get.
 * Read then asks for the collected keys on one object at a time, and StringValue takes a single
 * string out of the answer. Test Ready before calling Read, which uses the properties pointer
 * without checking it.
 */
#include "devicelink/DeviceObjectReader.h"

#include "common/DebugOutput.h"
#include "devicelink/CoTaskMemory.h"

namespace k3307::devicelink {
namespace {

constexpr wchar_t ContentFailed[] =
    L"! Failed to get IPortableDeviceContent from IPortableDevice, hr = 0x%lx\n";
constexpr wchar_t PropertiesFailed[] =
    L"! Failed to get IPortableDeviceProperties from IPortableDevice, hr = 0x%lx\n";
constexpr wchar_t KeysFailed[] =
    L"! Failed to CoCreateInstance CLSID_PortableDeviceKeyCollection, hr = 0x%lx\n";
constexpr wchar_t ValuesFailed[] = L"! Failed to get all properties for object '%ws', hr= 0x%lx\n";

// A call that succeeded without handing out its object failed all the same.
template <typename Interface>
HRESULT FailureOf(HRESULT result, const Microsoft::WRL::ComPtr<Interface>& object) {
  // A failure keeps its own code, a success with a null object becomes E_UNEXPECTED, and a success
  // with an object becomes plain S_OK.
  return FAILED(result) ? result : object ? S_OK : E_UNEXPECTED;
}

}  // namespace

Microsoft::WRL::ComPtr<IPortableDeviceContent> ContentOf(IPortableDevice* device) {
  Microsoft::WRL::ComPtr<IPortableDeviceContent> content;
  HRESULT result = device->Content(&content);
  result = FailureOf(result, content);
  if (FAILED(result)) {
    DebugOut(Format(ContentFailed, static_cast<unsigned long>(result)));
    // Callers see no result code, so a null pointer has to be the one sign of failure.
    content.Reset();
  }
  return content;
}

Microsoft::WRL::ComPtr<IPortableDeviceProperties> PropertiesOf(IPortableDeviceContent* content) {
  Microsoft::WRL::ComPtr<IPortableDeviceProperties> properties;
  HRESULT result = FailureOf(content->Properties(&properties), properties);
  if (FAILED(result)) {
    DebugOut(Format(PropertiesFailed, static_cast<unsigned long>(result)));
    properties.Reset();
  }
  return properties;
}

DeviceObjectReader::DeviceObjectReader(IPortableDevice* device, std::initializer_list<KeyToRead> keys) {
  FContent = ContentOf(device);
  if (!FContent) return;
  FProperties = PropertiesOf(FContent.Get());
  if (!FProperties) return;

  Microsoft::WRL::ComPtr<IPortableDeviceKeyCollection> collection;
  HRESULT result = CoCreateInstance(wpd::CLSID_PortableDeviceKeyCollection, nullptr, CLSCTX_INPROC_SERVER,
                            IID_PPV_ARGS(&collection));
  result = FailureOf(result, collection);
  if (FAILED(result)) {
    DebugOut(Format(KeysFailed, static_cast<unsigned long>(result)));
    return;
  }
  // A key that cannot be added is reported and simply not read: the object then lacks it.
  for (const KeyToRead& key : keys) {
    result = collection->Add(key.Key);
    if (FAILED(result)) DebugOut(Format(key.AddFailedLine, static_cast<unsigned long>(result)));
  }
  // Assigned last, because this pointer completes Ready. The reader is ready even when some keys
  // could not be added.
  FKeys = collection;
}

Microsoft::WRL::ComPtr<IPortableDeviceValues> DeviceObjectReader::Read(const wchar_t* objectId) const {
  Microsoft::WRL::ComPtr<IPortableDeviceValues> values;
  HRESULT result = FProperties->GetValues(objectId, FKeys.Get(), &values);
  result = FailureOf(result, values);
  if (FAILED(result)) {
    DebugOut(Format(ValuesFailed, objectId, static_cast<unsigned long>(result)));
    values.Reset();
  }
  return values;
}

std::wstring StringValue(IPortableDeviceValues* values, const PROPERTYKEY& key) {
  LPWSTR text = nullptr;
  // A missing key, a failed call and an empty value all give the same empty string.
  if (FAILED(values->GetStringValue(key, &text)) || !text) return {};
  // The caller has to free this string. Owning it before the copy is made means it is freed even
  // if the copy throws.
  CoTaskString owned(text);
  return owned.get();
}

}  // namespace k3307::devicelink
