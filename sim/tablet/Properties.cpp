#include "sim/tablet/Properties.h"

#include <vector>

#include "sim/tablet/Values.h"

namespace k3307::tablet {
namespace {

// What an object can tell about itself.
ComPtr<Values> AllValuesOf(const TabletObject& object) {
  auto values = Make<Values>();
  if (!values) return nullptr;
  values->SetStringValue(wpd::WPD_OBJECT_PARENT_ID, object.ParentId.c_str());
  values->SetStringValue(wpd::WPD_OBJECT_NAME, object.Name.c_str());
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
  if (injected.NullObject) return S_OK;
  auto object = FTable->Find(objectId);
  if (!object) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

  auto all = AllValuesOf(*object);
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
    if (SUCCEEDED(keys->GetAt(i, &key)) && SUCCEEDED(all->GetValue(key, &value))) chosen->SetValue(key, &value);
    PropVariantClear(&value);
  }
  return HandOut(chosen, values);
}

HRESULT Properties::GetSupportedProperties(LPCWSTR, IPortableDeviceKeyCollection**) { return E_NOTIMPL; }
HRESULT Properties::GetPropertyAttributes(LPCWSTR, REFPROPERTYKEY, IPortableDeviceValues**) { return E_NOTIMPL; }
HRESULT Properties::SetValues(LPCWSTR, IPortableDeviceValues*, IPortableDeviceValues**) { return E_NOTIMPL; }
HRESULT Properties::Delete(LPCWSTR, IPortableDeviceKeyCollection*) { return E_NOTIMPL; }
HRESULT Properties::Cancel() { return S_OK; }

}  // namespace k3307::tablet
