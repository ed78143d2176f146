/*
 * Declares the device object a client opens before anything else. Its settings last as long as the
 * object, while the session comes with a successful Open and goes with Close, after which the same
 * object can be opened again.
 */
#pragma once
#include <memory>

#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"
#include "sim/tablet/Session.h"

namespace k3307::tablet {

// A simulated device as a client opens it: a read-only device refuses write access.
class Device : public ComObject<IPortableDevice> {
 public:
  explicit Device(std::shared_ptr<Settings> settings);

  HRESULT STDMETHODCALLTYPE Open(LPCWSTR id, IPortableDeviceValues* client) override;
  HRESULT STDMETHODCALLTYPE SendCommand(DWORD flags, IPortableDeviceValues* parameters,
                                        IPortableDeviceValues** results) override;
  // Two calls give two content objects with separately loaded tables but one common session.
  HRESULT STDMETHODCALLTYPE Content(IPortableDeviceContent** content) override;
  HRESULT STDMETHODCALLTYPE Capabilities(IPortableDeviceCapabilities** capabilities) override;
  HRESULT STDMETHODCALLTYPE Cancel() override;
  HRESULT STDMETHODCALLTYPE Close() override;
  HRESULT STDMETHODCALLTYPE Advise(DWORD flags, IPortableDeviceEventCallback* callback,
                                   IPortableDeviceValues* parameters, LPWSTR* cookie) override;
  HRESULT STDMETHODCALLTYPE Unadvise(LPCWSTR cookie) override;
  HRESULT STDMETHODCALLTYPE GetPnPDeviceID(LPWSTR* id) override;

 private:
  std::shared_ptr<Settings> FSettings;
  // Null while the device is closed; Open, Content and GetPnPDeviceID test it for that.
  std::shared_ptr<Session> FSession;
};

}  // namespace k3307::tablet
