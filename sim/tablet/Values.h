/*
 * Declares a collection in which one ordered list holds property values of different types. A
 * working setter replaces the value under its key, and a typed getter succeeds only if the value
 * stored last has exactly its type. The object owns what it stores, and strings and interfaces it
 * hands out are the caller's to free or release. An optional Settings makes setters fail by rule.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"
#include "sim/tablet/Settings.h"

namespace k3307::tablet {

// A property-value collection: what a client fills to describe itself or a new object,
// and what the device answers with. One made by a client (through its class) may have
// injected failures on its setters.
class Values : public ComObject<IPortableDeviceValues> {
 public:
  // A null `settings` turns injected failures off.
  explicit Values(std::shared_ptr<Settings> settings = nullptr);

  HRESULT STDMETHODCALLTYPE GetCount(DWORD* count) override;
  // Indexes follow the order in which keys were first set, and RemoveValue moves the later ones
  // down, so removing while counting upwards skips entries.
  HRESULT STDMETHODCALLTYPE GetAt(DWORD index, PROPERTYKEY* key, PROPVARIANT* value) override;
  HRESULT STDMETHODCALLTYPE SetValue(REFPROPERTYKEY key, const PROPVARIANT* value) override;
  HRESULT STDMETHODCALLTYPE GetValue(REFPROPERTYKEY key, PROPVARIANT* value) override;
  HRESULT STDMETHODCALLTYPE SetStringValue(REFPROPERTYKEY key, LPCWSTR value) override;
  // The string is task memory that the caller frees with CoTaskMemFree, as StringOf does.
  HRESULT STDMETHODCALLTYPE GetStringValue(REFPROPERTYKEY key, LPWSTR* value) override;
  HRESULT STDMETHODCALLTYPE SetUnsignedIntegerValue(REFPROPERTYKEY key, ULONG value) override;
  HRESULT STDMETHODCALLTYPE GetUnsignedIntegerValue(REFPROPERTYKEY key, ULONG* value) override;
  HRESULT STDMETHODCALLTYPE SetSignedIntegerValue(REFPROPERTYKEY key, LONG value) override;
  HRESULT STDMETHODCALLTYPE GetSignedIntegerValue(REFPROPERTYKEY key, LONG* value) override;
  HRESULT STDMETHODCALLTYPE SetUnsignedLargeIntegerValue(REFPROPERTYKEY key, ULONGLONG value) override;
  // Widths are kept apart: a number set through SetUnsignedIntegerValue cannot be read here and
  // gives DISP_E_TYPEMISMATCH.
  HRESULT STDMETHODCALLTYPE GetUnsignedLargeIntegerValue(REFPROPERTYKEY key, ULONGLONG* value) override;
  HRESULT STDMETHODCALLTYPE SetSignedLargeIntegerValue(REFPROPERTYKEY key, LONGLONG value) override;
  HRESULT STDMETHODCALLTYPE GetSignedLargeIntegerValue(REFPROPERTYKEY key, LONGLONG* value) override;
  HRESULT STDMETHODCALLTYPE SetFloatValue(REFPROPERTYKEY key, FLOAT value) override;
  HRESULT STDMETHODCALLTYPE GetFloatValue(REFPROPERTYKEY key, FLOAT* value) override;
  HRESULT STDMETHODCALLTYPE SetErrorValue(REFPROPERTYKEY key, HRESULT value) override;
  // The return value tells whether the lookup worked; the stored error code comes back only
  // through `value`.
  HRESULT STDMETHODCALLTYPE GetErrorValue(REFPROPERTYKEY key, HRESULT* value) override;
  // Key and buffer values and the property store copies below are answered with E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE SetKeyValue(REFPROPERTYKEY key, REFPROPERTYKEY value) override;
  HRESULT STDMETHODCALLTYPE GetKeyValue(REFPROPERTYKEY key, PROPERTYKEY* value) override;
  HRESULT STDMETHODCALLTYPE SetBoolValue(REFPROPERTYKEY key, WINBOOL value) override;
  HRESULT STDMETHODCALLTYPE GetBoolValue(REFPROPERTYKEY key, WINBOOL* value) override;
  // Takes its own reference and refuses null with E_POINTER; the other interface setters pass
  // through it.
  HRESULT STDMETHODCALLTYPE SetIUnknownValue(REFPROPERTYKEY key, IUnknown* value) override;
  HRESULT STDMETHODCALLTYPE GetIUnknownValue(REFPROPERTYKEY key, IUnknown** value) override;
  HRESULT STDMETHODCALLTYPE SetGuidValue(REFPROPERTYKEY key, REFGUID value) override;
  HRESULT STDMETHODCALLTYPE GetGuidValue(REFPROPERTYKEY key, GUID* value) override;
  HRESULT STDMETHODCALLTYPE SetBufferValue(REFPROPERTYKEY key, BYTE* value, DWORD size) override;
  HRESULT STDMETHODCALLTYPE GetBufferValue(REFPROPERTYKEY key, BYTE** value, DWORD* size) override;
  HRESULT STDMETHODCALLTYPE SetIPortableDeviceValuesValue(REFPROPERTYKEY key,
                                                          IPortableDeviceValues* value) override;
  HRESULT STDMETHODCALLTYPE GetIPortableDeviceValuesValue(REFPROPERTYKEY key,
                                                          IPortableDeviceValues** value) override;
  HRESULT STDMETHODCALLTYPE SetIPortableDevicePropVariantCollectionValue(
      REFPROPERTYKEY key, IPortableDevicePropVariantCollection* value) override;
  HRESULT STDMETHODCALLTYPE GetIPortableDevicePropVariantCollectionValue(
      REFPROPERTYKEY key, IPortableDevicePropVariantCollection** value) override;
  HRESULT STDMETHODCALLTYPE SetIPortableDeviceKeyCollectionValue(
      REFPROPERTYKEY key, IPortableDeviceKeyCollection* value) override;
  HRESULT STDMETHODCALLTYPE GetIPortableDeviceKeyCollectionValue(
      REFPROPERTYKEY key, IPortableDeviceKeyCollection** value) override;
  HRESULT STDMETHODCALLTYPE SetIPortableDeviceValuesCollectionValue(
      REFPROPERTYKEY key, IPortableDeviceValuesCollection* value) override;
  HRESULT STDMETHODCALLTYPE GetIPortableDeviceValuesCollectionValue(
      REFPROPERTYKEY key, IPortableDeviceValuesCollection** value) override;
  HRESULT STDMETHODCALLTYPE RemoveValue(REFPROPERTYKEY key) override;
  HRESULT STDMETHODCALLTYPE CopyValuesFromPropertyStore(IPropertyStore* store) override;
  HRESULT STDMETHODCALLTYPE CopyValuesToPropertyStore(IPropertyStore* store) override;
  // Frees the stored values; the same object can be filled again afterwards. Injection counters
  // stay as they are, since they live in the Settings.
  HRESULT STDMETHODCALLTYPE Clear() override;

 private:
  // Private, so a Values cannot live on the stack or be deleted directly by a holder.
  ~Values() override;

  const PROPVARIANT* Find(REFPROPERTYKEY key) const;
  // Looks a value up and checks its type.
  HRESULT Typed(REFPROPERTYKEY key, VARTYPE type, const PROPVARIANT*& value) const;
  // Stores a value that this collection now owns.
  HRESULT Store(REFPROPERTYKEY key, PROPVARIANT& value);
  HRESULT InjectedSet(REFPROPERTYKEY key) const;
  // Defined in Values.cpp, so it can be instantiated only there.
  template <typename Interface>
  HRESULT GetInterface(REFPROPERTYKEY key, Interface** value);

  std::shared_ptr<Settings> FSettings;
  // Holds each key at most once. The vector copies a PROPVARIANT as plain data, so a duplicated
  // entry would share its string or interface with the first and both would be released; an entry
  // must keep a single owner.
  std::vector<std::pair<PROPERTYKEY, PROPVARIANT>> FValues;
};

// A string value of any collection, or `missing` when it has none.
std::wstring StringOf(IPortableDeviceValues* values, const PROPERTYKEY& key, const wchar_t* missing = L"");

}  // namespace k3307::tablet
