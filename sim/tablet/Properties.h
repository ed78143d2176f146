/*
 * Gives a client the COM interface for reading, changing and deleting the properties of a device's
 * objects, each addressed by its object id. The object co-owns the session and the object table,
 * so both stay alive as long as a client holds it.
 */
#pragma once
#include <memory>

#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"
#include "sim/tablet/ObjectTable.h"
#include "sim/tablet/Session.h"

namespace k3307::tablet {

// The properties of a simulated device's objects: parent, name, original file name and
// size, as far as an object has them.
class Properties : public ComObject<IPortableDeviceProperties> {
 public:
  Properties(std::shared_ptr<Session> session, std::shared_ptr<ObjectTable> table);

  HRESULT STDMETHODCALLTYPE GetSupportedProperties(LPCWSTR objectId, IPortableDeviceKeyCollection** keys) override;
  HRESULT STDMETHODCALLTYPE GetPropertyAttributes(LPCWSTR objectId, REFPROPERTYKEY key,
                                                  IPortableDeviceValues** attributes) override;
  HRESULT STDMETHODCALLTYPE GetValues(LPCWSTR objectId, IPortableDeviceKeyCollection* keys,
                                      IPortableDeviceValues** values) override;
  HRESULT STDMETHODCALLTYPE SetValues(LPCWSTR objectId, IPortableDeviceValues* values,
                                      IPortableDeviceValues** results) override;
  HRESULT STDMETHODCALLTYPE Delete(LPCWSTR objectId, IPortableDeviceKeyCollection* keys) override;
  HRESULT STDMETHODCALLTYPE Cancel() override;

 private:
  // Shared and not copied: Session::Failure records an unplug in the session itself, and a
  // separate copy would miss it.
  std::shared_ptr<Session> FSession;
  std::shared_ptr<ObjectTable> FTable;
};

}  // namespace k3307::tablet
