#pragma once
#include <string>
#include <vector>

#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"

namespace k3307::tablet {

// The identifiers of an object's children, as they were when the client asked. An endless
// listing, as a misbehaving device gives it, starts again from the first child whenever it
// reaches the last and never says that it is done.
class ObjectEnumerator : public ComObject<IEnumPortableDeviceObjectIDs> {
 public:
  explicit ObjectEnumerator(std::vector<std::wstring> ids, std::size_t position = 0, bool endless = false);

  HRESULT STDMETHODCALLTYPE Next(ULONG wanted, LPWSTR* ids, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumPortableDeviceObjectIDs** copy) override;
  HRESULT STDMETHODCALLTYPE Cancel() override;

 private:
  std::vector<std::wstring> FIds;
  std::size_t FPosition;
  bool FEndless;
};

}  // namespace k3307::tablet
