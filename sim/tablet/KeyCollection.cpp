/*
 * Holds property keys in the order they were added, duplicates included. Indexes run from 0 to the
 * count less one, and anything beyond is refused with E_INVALIDARG.
 */
#include "sim/tablet/KeyCollection.h"

#include "sim/tablet/KeyNames.h"

namespace k3307::tablet {

KeyCollection::KeyCollection(std::shared_ptr<Settings> settings) : FSettings(std::move(settings)) {}

HRESULT KeyCollection::GetCount(DWORD* count) {
  if (!count) return E_POINTER;
  *count = static_cast<DWORD>(FKeys.size());
  return S_OK;
}

HRESULT KeyCollection::GetAt(DWORD index, PROPERTYKEY* key) {
  if (!key) return E_POINTER;
  if (index >= FKeys.size()) return E_INVALIDARG;
  *key = FKeys[index];
  return S_OK;
}

HRESULT KeyCollection::Add(REFPROPERTYKEY key) {
  // Without settings there is no failure injection and the key is simply added.
  if (FSettings) {
    Injected injected = FSettings->Failure(L"KeyCollection.Add", KeyName(key));
    // A refused key is not stored, so the count stays as it was.
    if (injected.Result != S_OK) return injected.Result;
  }
  FKeys.push_back(key);
  return S_OK;
}

HRESULT KeyCollection::Clear() {
  FKeys.clear();
  return S_OK;
}

HRESULT KeyCollection::RemoveAt(DWORD index) {
  if (index >= FKeys.size()) return E_INVALIDARG;
  // Later keys move down by one; removing several by index should go from the highest to the
  // lowest.
  FKeys.erase(FKeys.begin() + index);
  return S_OK;
}

}  // namespace k3307::tablet
