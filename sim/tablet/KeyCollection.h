/*
 * Declares a growable list of property keys that clients fill through COM and that is read back by
 * index.
 */
#pragma once
#include <memory>
#include <vector>

#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"
#include "sim/tablet/Settings.h"

namespace k3307::tablet {

// The keys a client asks a device for.
class KeyCollection : public ComObject<IPortableDeviceKeyCollection> {
 public:
  // The settings may be null; they serve only to let a test make Add fail.
  explicit KeyCollection(std::shared_ptr<Settings> settings);

  HRESULT STDMETHODCALLTYPE GetCount(DWORD* count) override;
  HRESULT STDMETHODCALLTYPE GetAt(DWORD index, PROPERTYKEY* key) override;
  HRESULT STDMETHODCALLTYPE Add(REFPROPERTYKEY key) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE RemoveAt(DWORD index) override;

 private:
  std::shared_ptr<Settings> FSettings;
  // Keys are stored by value, so a caller's key need not outlive the Add call.
  std::vector<PROPERTYKEY> FKeys;
};

}  // namespace k3307::tablet
