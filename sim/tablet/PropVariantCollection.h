/*
 * Declares a COM list of values that owns deep copies of what it is given.
 */
#pragma once
#include <memory>
#include <vector>

#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"
#include "sim/tablet/Settings.h"

namespace k3307::tablet {

// A list of values, such as the identifiers of objects to delete.
class PropVariantCollection : public ComObject<IPortableDevicePropVariantCollection> {
 public:
  explicit PropVariantCollection(std::shared_ptr<Settings> settings);

  HRESULT STDMETHODCALLTYPE GetCount(DWORD* count) override;
  HRESULT STDMETHODCALLTYPE GetAt(DWORD index, PROPVARIANT* value) override;
  HRESULT STDMETHODCALLTYPE Add(const PROPVARIANT* value) override;
  HRESULT STDMETHODCALLTYPE GetType(VARTYPE* type) override;
  HRESULT STDMETHODCALLTYPE ChangeType(VARTYPE type) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE RemoveAt(DWORD index) override;

 private:
  // Private, so that clients cannot delete the object directly or put it on the stack.
  ~PropVariantCollection() override;

  // May be null; Add then skips the check for an injected failure.
  std::shared_ptr<Settings> FSettings;
  // Each element owns its memory and needs PropVariantClear before it leaves the vector.
  std::vector<PROPVARIANT> FValues;
};

}  // namespace k3307::tablet
