/*
 * Keeps a list of property keys and typed values behind the COM collection interface. The working
 * setters build a PROPVARIANT that owns its memory or reference and pass it to Store, which asks
 * for an injected failure and then replaces or appends. Typed getters go through Typed, which
 * demands the exact stored type, and hand out copies or fresh references. PROPVARIANT has no
 * destructor, so whatever leaves the list must first pass through PropVariantClear.
 */
#include "sim/tablet/Values.h"

#include <propidl.h>

#include "sim/tablet/KeyNames.h"

namespace k3307::tablet {
namespace {

constexpr HRESULT NotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

}  // namespace

Values::Values(std::shared_ptr<Settings> settings) : FSettings(std::move(settings)) {}

Values::~Values() { Clear(); }

// The pointer leads into the vector, so it holds only until the next value is added, replaced or
// removed.
const PROPVARIANT* Values::Find(REFPROPERTYKEY key) const {
  for (const auto& [stored, value] : FValues)
    if (wpd::SameKey(stored, key)) return &value;
  return nullptr;
}

// Nothing is converted: a value stored as VT_UI4 and asked for as VT_UI8 gives
// DISP_E_TYPEMISMATCH, while an absent key gives NotFound.
HRESULT Values::Typed(REFPROPERTYKEY key, VARTYPE type, const PROPVARIANT*& value) const {
  value = Find(key);
  if (!value) return NotFound;
  return value->vt == type ? S_OK : DISP_E_TYPEMISMATCH;
}

// No device is passed, so only rules in [Failures] apply here, not those of a device section. Just
// the result is used: a "null" rule carries S_OK and lets the value be stored.
HRESULT Values::InjectedSet(REFPROPERTYKEY key) const {
  if (!FSettings) return S_OK;
  return FSettings->Failure(L"Values.Set", KeyName(key)).Result;
}

// Takes over the value whatever the outcome; a caller must not clear it afterwards. Setters test
// for null and failed allocation before they come here, so such calls do not advance the failure
// counter.
HRESULT Values::Store(REFPROPERTYKEY key, PROPVARIANT& value) {
  HRESULT injected = InjectedSet(key);
  if (injected != S_OK) {
    PropVariantClear(&value);
    return injected;
  }
  for (auto& [stored, old] : FValues) {
    if (wpd::SameKey(stored, key)) {
      // The old string, GUID or reference must be released before the overwrite drops the list's
      // pointer to it. The key keeps its position.
      PropVariantClear(&old);
      old = value;
      return S_OK;
    }
  }
  FValues.emplace_back(key, value);
  return S_OK;
}

HRESULT Values::GetCount(DWORD* count) {
  if (!count) return E_POINTER;
  *count = static_cast<DWORD>(FValues.size());
  return S_OK;
}

HRESULT Values::GetAt(DWORD index, PROPERTYKEY* key, PROPVARIANT* value) {
  if (index >= FValues.size()) return E_INVALIDARG;
  if (key) *key = FValues[index].first;
  // Either output may be null, so a client can ask for just the key. The value is a copy of its
  // own that the caller must clear.
  if (value) {
    PropVariantInit(value);
    return PropVariantCopy(value, &FValues[index].second);
  }
  return S_OK;
}

HRESULT Values::SetValue(REFPROPERTYKEY key, const PROPVARIANT* value) {
  if (!value) return E_POINTER;
  PROPVARIANT copy;
  PropVariantInit(&copy);
  HRESULT copied = PropVariantCopy(&copy, value);
  if (FAILED(copied)) return copied;
  return Store(key, copy);
}

HRESULT Values::GetValue(REFPROPERTYKEY key, PROPVARIANT* value) {
  if (!value) return E_POINTER;
  PropVariantInit(value);
  const PROPVARIANT* found = Find(key);
  return found ? PropVariantCopy(value, found) : NotFound;
}

HRESULT Values::SetStringValue(REFPROPERTYKEY key, LPCWSTR text) {
  if (!text) return E_POINTER;
  PROPVARIANT value;
  PropVariantInit(&value);
  value.vt = VT_LPWSTR;
  // PropVariantClear frees a VT_LPWSTR through CoTaskMemFree, so the copy must come from the COM
  // task allocator.
  value.pwszVal = TaskString(text);
  if (!value.pwszVal) return E_OUTOFMEMORY;
  return Store(key, value);
}

HRESULT Values::GetStringValue(REFPROPERTYKEY key, LPWSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  const PROPVARIANT* value = nullptr;
  HRESULT found = Typed(key, VT_LPWSTR, value);
  if (FAILED(found)) return found;
  *text = TaskString(value->pwszVal ? value->pwszVal : L"");
  return *text ? S_OK : E_OUTOFMEMORY;
}

// Generates one setter and getter pair for each type held directly in the PROPVARIANT, with
// nothing to free. On failure a getter leaves *result untouched, unlike the string and interface
// getters, which set it to null first.
#define K3307_SCALAR_VALUE(Name, CType, VType, Field)                   \
  HRESULT Values::Set##Name(REFPROPERTYKEY key, CType given) {          \
    PROPVARIANT value;                                                  \
    PropVariantInit(&value);                                            \
    value.vt = VType;                                                   \
    value.Field = given;                                                \
    return Store(key, value);                                           \
  }                                                                     \
  HRESULT Values::Get##Name(REFPROPERTYKEY key, CType* result) {        \
    if (!result) return E_POINTER;                                      \
    const PROPVARIANT* value = nullptr;                                 \
    HRESULT found = Typed(key, VType, value);                           \
    if (SUCCEEDED(found)) *result = static_cast<CType>(value->Field);   \
    return found;                                                       \
  }

K3307_SCALAR_VALUE(UnsignedIntegerValue, ULONG, VT_UI4, ulVal)
K3307_SCALAR_VALUE(SignedIntegerValue, LONG, VT_I4, lVal)
K3307_SCALAR_VALUE(UnsignedLargeIntegerValue, ULONGLONG, VT_UI8, uhVal.QuadPart)
K3307_SCALAR_VALUE(SignedLargeIntegerValue, LONGLONG, VT_I8, hVal.QuadPart)
K3307_SCALAR_VALUE(FloatValue, FLOAT, VT_R4, fltVal)
K3307_SCALAR_VALUE(ErrorValue, HRESULT, VT_ERROR, scode)
#undef K3307_SCALAR_VALUE

HRESULT Values::SetBoolValue(REFPROPERTYKEY key, WINBOOL given) {
  PROPVARIANT value;
  PropVariantInit(&value);
  value.vt = VT_BOOL;
  // VARIANT_TRUE is -1, so a WINBOOL of 1 must be translated, not copied.
  value.boolVal = given ? VARIANT_TRUE : VARIANT_FALSE;
  return Store(key, value);
}

HRESULT Values::GetBoolValue(REFPROPERTYKEY key, WINBOOL* result) {
  if (!result) return E_POINTER;
  const PROPVARIANT* value = nullptr;
  HRESULT found = Typed(key, VT_BOOL, value);
  if (SUCCEEDED(found)) *result = value->boolVal != VARIANT_FALSE;
  return found;
}

HRESULT Values::SetGuidValue(REFPROPERTYKEY key, REFGUID given) {
  PROPVARIANT value;
  PropVariantInit(&value);
  value.vt = VT_CLSID;
  // A PROPVARIANT holds a GUID by pointer, and PropVariantClear releases that block as task
  // memory.
  value.puuid = static_cast<CLSID*>(CoTaskMemAlloc(sizeof(CLSID)));
  if (!value.puuid) return E_OUTOFMEMORY;
  *value.puuid = given;
  return Store(key, value);
}

HRESULT Values::GetGuidValue(REFPROPERTYKEY key, GUID* result) {
  if (!result) return E_POINTER;
  const PROPVARIANT* value = nullptr;
  HRESULT found = Typed(key, VT_CLSID, value);
  if (SUCCEEDED(found)) *result = *value->puuid;
  return found;
}

HRESULT Values::SetIUnknownValue(REFPROPERTYKEY key, IUnknown* given) {
  if (!given) return E_POINTER;
  PROPVARIANT value;
  PropVariantInit(&value);
  value.vt = VT_UNKNOWN;
  value.punkVal = given;
  // Balances the Release that PropVariantClear makes when the value is replaced, removed or
  // refused by an injected failure.
  given->AddRef();
  return Store(key, value);
}

HRESULT Values::GetIUnknownValue(REFPROPERTYKEY key, IUnknown** result) {
  return GetInterface(key, result);
}

template <typename Interface>
HRESULT Values::GetInterface(REFPROPERTYKEY key, Interface** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  const PROPVARIANT* value = nullptr;
  HRESULT found = Typed(key, VT_UNKNOWN, value);
  if (FAILED(found)) return found;
  // The setter's interface type is not recorded; the stored object's own QueryInterface decides
  // whether the wanted one is there. On success the caller owns a reference and must release it.
  return value->punkVal ? value->punkVal->QueryInterface(__uuidof(Interface), reinterpret_cast<void**>(result))
                        : E_POINTER;
}

// The interface setters store a plain IUnknown under VT_UNKNOWN, so GetIUnknownValue can read what
// any of them stored.
HRESULT Values::SetIPortableDeviceValuesValue(REFPROPERTYKEY key, IPortableDeviceValues* value) {
  return SetIUnknownValue(key, value);
}
HRESULT Values::GetIPortableDeviceValuesValue(REFPROPERTYKEY key, IPortableDeviceValues** value) {
  return GetInterface(key, value);
}
HRESULT Values::SetIPortableDevicePropVariantCollectionValue(REFPROPERTYKEY key,
                                                             IPortableDevicePropVariantCollection* value) {
  return SetIUnknownValue(key, value);
}
HRESULT Values::GetIPortableDevicePropVariantCollectionValue(REFPROPERTYKEY key,
                                                             IPortableDevicePropVariantCollection** value) {
  return GetInterface(key, value);
}
HRESULT Values::SetIPortableDeviceKeyCollectionValue(REFPROPERTYKEY key, IPortableDeviceKeyCollection* value) {
  return SetIUnknownValue(key, value);
}
HRESULT Values::GetIPortableDeviceKeyCollectionValue(REFPROPERTYKEY key, IPortableDeviceKeyCollection** value) {
  return GetInterface(key, value);
}
HRESULT Values::SetIPortableDeviceValuesCollectionValue(REFPROPERTYKEY key,
                                                        IPortableDeviceValuesCollection* value) {
  return SetIUnknownValue(key, value);
}
HRESULT Values::GetIPortableDeviceValuesCollectionValue(REFPROPERTYKEY key,
                                                        IPortableDeviceValuesCollection** value) {
  return GetInterface(key, value);
}

// Nothing the transfer uses; a client that needs them gets a clear refusal.
HRESULT Values::SetKeyValue(REFPROPERTYKEY, REFPROPERTYKEY) { return E_NOTIMPL; }
HRESULT Values::GetKeyValue(REFPROPERTYKEY, PROPERTYKEY*) { return E_NOTIMPL; }
HRESULT Values::SetBufferValue(REFPROPERTYKEY, BYTE*, DWORD) { return E_NOTIMPL; }
HRESULT Values::GetBufferValue(REFPROPERTYKEY, BYTE**, DWORD*) { return E_NOTIMPL; }
HRESULT Values::CopyValuesFromPropertyStore(IPropertyStore*) { return E_NOTIMPL; }
HRESULT Values::CopyValuesToPropertyStore(IPropertyStore*) { return E_NOTIMPL; }

HRESULT Values::RemoveValue(REFPROPERTYKEY key) {
  for (auto entry = FValues.begin(); entry != FValues.end(); ++entry) {
    if (wpd::SameKey(entry->first, key)) {
      PropVariantClear(&entry->second);
      // Erasing shifts the later entries down by one index and invalidates the iterator, hence the
      // return at once; Store keeps keys unique, so no second match can follow.
      FValues.erase(entry);
      return S_OK;
    }
  }
  return NotFound;
}

// A value that is absent, of another type or not copied gives `missing`; a stored empty string
// comes back as empty. `values` must not be null.
std::wstring StringOf(IPortableDeviceValues* values, const PROPERTYKEY& key, const wchar_t* missing) {
  LPWSTR text = nullptr;
  if (FAILED(values->GetStringValue(key, &text)) || !text) return missing;
  std::wstring copy = text;
  CoTaskMemFree(text);
  return copy;
}

HRESULT Values::Clear() {
  for (auto& entry : FValues) PropVariantClear(&entry.second);
  FValues.clear();
  return S_OK;
}

}  // namespace k3307::tablet
