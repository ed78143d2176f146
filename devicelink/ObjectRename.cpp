/*
 * Renames a device object by writing one property, its original file name, through the content's
 * properties interface. Rename gathers the interfaces and sends the value, OutcomeOf turns the
 * device's answer into a success or failure, and RenameObject logs that and returns it. No state
 * is kept between calls.
 */
#include "devicelink/ObjectRename.h"

#include <wrl/client.h>

#include "common/DebugOutput.h"
#include "devicelink/DeviceObjectReader.h"

namespace k3307::devicelink {
namespace {

using Microsoft::WRL::ComPtr;

constexpr wchar_t Renamed[] = L"The object '%ws' was renamed to '%ws' on the device.\n";
constexpr wchar_t RenameFailed[] = L"! Failed to rename the object '%ws' to '%ws' on the device, hr = 0x%lx\n";

// SetValues answers S_FALSE when a property was refused and tells why in its results.
HRESULT OutcomeOf(HRESULT result, IPortableDeviceValues* results) {
  if (result != S_FALSE) return result;
  // Starting from E_FAIL makes S_FALSE without a results object a failure. With results, the error
  // stored for the file name decides: S_OK there gives S_OK, E_ACCESSDENIED gives E_ACCESSDENIED.
  HRESULT refused = E_FAIL;
  if (results && SUCCEEDED(results->GetErrorValue(wpd::WPD_OBJECT_ORIGINAL_FILE_NAME, &refused)) &&
      SUCCEEDED(refused))
    return S_OK;
  return refused;
}

HRESULT Rename(IPortableDevice* device, const std::wstring& objectId, const std::wstring& newName) {
  auto content = ContentOf(device);
  // A null interface becomes E_UNEXPECTED, so RenameObject still has a code for its failure line.
  if (!content) return E_UNEXPECTED;
  auto properties = PropertiesOf(content.Get());
  if (!properties) return E_UNEXPECTED;
  ComPtr<IPortableDeviceValues> values;
  HRESULT result = CoCreateInstance(wpd::CLSID_PortableDeviceValues, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&values));
  if (SUCCEEDED(result) && !values) result = E_UNEXPECTED;
  if (SUCCEEDED(result)) result = values->SetStringValue(wpd::WPD_OBJECT_ORIGINAL_FILE_NAME, newName.c_str());
  if (FAILED(result)) return result;
  ComPtr<IPortableDeviceValues> results;
  result = properties->SetValues(objectId.c_str(), values.Get(), &results);
  return OutcomeOf(result, results.Get());
}

}  // namespace

bool RenameObject(IPortableDevice* device, const std::wstring& objectId, const std::wstring& newName) {
  HRESULT result = Rename(device, objectId, newName);
  // SUCCEEDED is enough here because OutcomeOf has already resolved S_FALSE, which would pass this
  // test.
  if (SUCCEEDED(result))
    DebugOut(Format(Renamed, objectId.c_str(), newName.c_str()));
  else
    DebugOut(Format(RenameFailed, objectId.c_str(), newName.c_str(), static_cast<unsigned long>(result)));
  return SUCCEEDED(result);
}

}  // namespace k3307::devicelink
