/*
 * Answers a client's questions about an object's properties and carries out renames. Both
 * GetValues and SetValues first ask the session for an injected failure, then look the object up
 * in the shared ObjectTable. Reading builds the full set of values and filters it by the wanted
 * keys; writing handles each key by itself and passes a new file name to ObjectTable::Rename.
 */
#include "sim/tablet/Properties.h"

#include <vector>

#include "common/DebugOutput.h"
#include "sim/tablet/Journal.h"
#include "sim/tablet/Values.h"

namespace k3307::tablet {
namespace {

// What an object can tell about itself.
ComPtr<Values> AllValuesOf(const TabletObject& object) {
  auto values = Make<Values>();
  if (!values) return nullptr;
  values->SetStringValue(wpd::WPD_OBJECT_PARENT_ID, object.ParentId.c_str());
  values->SetStringValue(wpd::WPD_OBJECT_NAME, object.Name.c_str());
  // The root and the storage have no file name, so the property is left out rather than given as
  // empty text.
  if (!object.OriginalFileName.empty())
    values->SetStringValue(wpd::WPD_OBJECT_ORIGINAL_FILE_NAME, object.OriginalFileName.c_str());
  if (!object.IsContainer) values->SetUnsignedLargeIntegerValue(wpd::WPD_OBJECT_SIZE, object.Size);
  return values;
}

}  // namespace

Properties::Properties(std::shared_ptr<Session> session, std::shared_ptr<ObjectTable> table)
    : FSession(std::move(session)), FTable(std::move(table)) {}

HRESULT Properties::GetValues(LPCWSTR objectId, IPortableDeviceKeyCollection* keys,
                              IPortableDeviceValues** values) {
  if (!objectId || !values) return E_POINTER;
  *values = nullptr;
  Injected injected = FSession->Failure(L"Properties.GetValues", objectId);
  if (injected.Result != S_OK) return injected.Result;
  // Simulates a device that reports success yet hands out no object: the result is S_OK and
  // *values stays null.
  if (injected.NullObject) return S_OK;
  auto object = FTable->Find(objectId);
  if (!object) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

  auto all = AllValuesOf(*object);
  // Without a key list, the client gets everything the object has.
  if (!all || !keys) return HandOut(all, values);
  // Only the keys asked for, and of those only what the object has.
  auto chosen = Make<Values>();
  if (!chosen) return E_OUTOFMEMORY;
  DWORD count = 0;
  keys->GetCount(&count);
  for (DWORD i = 0; i < count; ++i) {
    PROPERTYKEY key;
    PROPVARIANT value;
    PropVariantInit(&value);
    // A key the object lacks, such as the size of a folder, is left out without an error.
    if (SUCCEEDED(keys->GetAt(i, &key)) && SUCCEEDED(all->GetValue(key, &value))) chosen->SetValue(key, &value);
    PropVariantClear(&value);
  }
  return HandOut(chosen, values);
}

HRESULT Properties::GetSupportedProperties(LPCWSTR, IPortableDeviceKeyCollection**) { return E_NOTIMPL; }
HRESULT Properties::GetPropertyAttributes(LPCWSTR, REFPROPERTYKEY, IPortableDeviceValues**) { return E_NOTIMPL; }
// The one property a client may change is the file name, as on a phone, where a new name
// renames the file (unless the device refuses renames); any other is refused as read-only. Each key's outcome goes into the
// results, and S_FALSE says that one was refused.
HRESULT Properties::SetValues(LPCWSTR objectId, IPortableDeviceValues* values, IPortableDeviceValues** results) {
  // Cleared before any check, so that an early return leaves no stale pointer with the caller.
  if (results) *results = nullptr;
  if (!objectId || !values) return E_POINTER;
  Injected injected = FSession->Failure(L"Properties.SetValues", objectId);
  if (injected.Result != S_OK) return injected.Result;
  if (!FSession->Writable) return E_ACCESSDENIED;
  // The root and the storage pass this test, but Rename refuses them; that shows up as the key's
  // outcome and S_FALSE, not as a failed call.
  if (!FTable->Find(objectId)) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

  auto outcome = Make<Values>();
  if (!outcome) return E_OUTOFMEMORY;
  DWORD count = 0;
  values->GetCount(&count);
  bool allSet = true;
  for (DWORD i = 0; i < count; ++i) {
    PROPERTYKEY key;
    PROPVARIANT value;
    PropVariantInit(&value);
    HRESULT result = values->GetAt(i, &key, &value);
    if (SUCCEEDED(result)) {
      // The order decides the answer: a foreign key is refused before its value is looked at, and
      // a malformed name is invalid even where renames are refused.
      if (!wpd::SameKey(key, wpd::WPD_OBJECT_ORIGINAL_FILE_NAME))
        result = E_ACCESSDENIED;
      else if (value.vt != VT_LPWSTR || !value.pwszVal)
        result = E_INVALIDARG;
      else if (FSession->Device.RefuseRenames)
        result = E_ACCESSDENIED;
      else
        result = FTable->Rename(objectId, value.pwszVal);
      // Refused renames are journalled as well, with their result; a value that is no string is
      // shown as an empty name.
      if (wpd::SameKey(key, wpd::WPD_OBJECT_ORIGINAL_FILE_NAME))
        Journal(*FSession->Config, Format(L"rename %ls '%ls' -> 0x%08lx", objectId,
                                          value.vt == VT_LPWSTR && value.pwszVal ? value.pwszVal : L"",
                                          static_cast<unsigned long>(result)));
      outcome->SetErrorValue(key, result);
    }
    PropVariantClear(&value);
    // One refusal does not stop the loop, so the remaining keys are still tried.
    allSet = allSet && SUCCEEDED(result);
  }
  if (results) HandOut(outcome, results);
  return allSet ? S_OK : S_FALSE;
}
HRESULT Properties::Delete(LPCWSTR, IPortableDeviceKeyCollection*) { return E_NOTIMPL; }
HRESULT Properties::Cancel() { return S_OK; }

}  // namespace k3307::tablet
