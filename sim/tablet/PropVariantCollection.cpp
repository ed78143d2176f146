/*
 * Keeps a list of PROPVARIANTs that it owns: Add and GetAt copy values in and out, and Clear,
 * RemoveAt and the destructor free them.
 */
#include "sim/tablet/PropVariantCollection.h"

#include <propidl.h>

namespace k3307::tablet {

PropVariantCollection::PropVariantCollection(std::shared_ptr<Settings> settings)
    : FSettings(std::move(settings)) {}

PropVariantCollection::~PropVariantCollection() { Clear(); }

HRESULT PropVariantCollection::GetCount(DWORD* count) {
  if (!count) return E_POINTER;
  *count = static_cast<DWORD>(FValues.size());
  return S_OK;
}

HRESULT PropVariantCollection::GetAt(DWORD index, PROPVARIANT* value) {
  if (!value) return E_POINTER;
  if (index >= FValues.size()) return E_INVALIDARG;
  // Initialised first, as the caller's variable may hold garbage. The caller owns the copy and has
  // to clear it.
  PropVariantInit(value);
  return PropVariantCopy(value, &FValues[index]);
}

HRESULT PropVariantCollection::Add(const PROPVARIANT* value) {
  if (!value) return E_POINTER;
  if (FSettings) {
    Injected injected = FSettings->Failure(L"PropVariantCollection.Add");
    if (injected.Result != S_OK) return injected.Result;
  }
  PROPVARIANT copy;
  PropVariantInit(&copy);
  HRESULT copied = PropVariantCopy(&copy, value);
  if (FAILED(copied)) return copied;
  // The list takes over the copy's memory, so the local must not be cleared.
  FValues.push_back(copy);
  return S_OK;
}

// Reports the first value's type; Add does not require the others to match.
HRESULT PropVariantCollection::GetType(VARTYPE* type) {
  if (!type) return E_POINTER;
  *type = FValues.empty() ? static_cast<VARTYPE>(VT_EMPTY) : FValues.front().vt;
  return S_OK;
}

HRESULT PropVariantCollection::ChangeType(VARTYPE) { return E_NOTIMPL; }

HRESULT PropVariantCollection::Clear() {
  for (auto& value : FValues) PropVariantClear(&value);
  FValues.clear();
  return S_OK;
}

HRESULT PropVariantCollection::RemoveAt(DWORD index) {
  if (index >= FValues.size()) return E_INVALIDARG;
  // PROPVARIANT has no destructor, so erase alone would leak. Later values move down: after
  // removing index 1, the former 2 is 1.
  PropVariantClear(&FValues[index]);
  FValues.erase(FValues.begin() + index);
  return S_OK;
}

}  // namespace k3307::tablet
