/*
 * Declares the COM object through which a client works with an open device's contents. It holds no
 * object data itself: both members are shared with the property objects and data streams it hands
 * out, so those keep working after this object is released. A stream's commit goes into the same
 * table that later listings from this object read.
 */
#pragma once
#include <memory>

#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"
#include "sim/tablet/ObjectTable.h"
#include "sim/tablet/Session.h"

namespace k3307::tablet {

// The objects of an open simulated device: listing, properties, new objects with data,
// and deletion.
class Content : public ComObject<IPortableDeviceContent> {
 public:
  // Expects a session that is already open and a table that is already loaded; Device::Content
  // sees to both.
  Content(std::shared_ptr<Session> session, std::shared_ptr<ObjectTable> table);

  // On failure the out pointer is null, provided the caller passed one.
  HRESULT STDMETHODCALLTYPE EnumObjects(DWORD flags, LPCWSTR parentId, IPortableDeviceValues* filter,
                                        IEnumPortableDeviceObjectIDs** objects) override;
  HRESULT STDMETHODCALLTYPE Properties(IPortableDeviceProperties** properties) override;
  HRESULT STDMETHODCALLTYPE Transfer(IPortableDeviceResources** resources) override;
  HRESULT STDMETHODCALLTYPE CreateObjectWithPropertiesOnly(IPortableDeviceValues* values,
                                                           LPWSTR* objectId) override;
  // The returned stream must be committed before the object appears in a listing.
  HRESULT STDMETHODCALLTYPE CreateObjectWithPropertiesAndData(IPortableDeviceValues* values, IStream** data,
                                                              DWORD* optimalBufferBytes,
                                                              LPWSTR* cookie) override;
  // A partial failure comes back as S_FALSE, which the SUCCEEDED macro accepts, so callers have to
  // compare with S_OK.
  HRESULT STDMETHODCALLTYPE Delete(DWORD options, IPortableDevicePropVariantCollection* objectIds,
                                   IPortableDevicePropVariantCollection** results) override;
  HRESULT STDMETHODCALLTYPE GetObjectIDsFromPersistentUniqueIDs(
      IPortableDevicePropVariantCollection* uniqueIds, IPortableDevicePropVariantCollection** objectIds) override;
  HRESULT STDMETHODCALLTYPE Cancel() override;
  HRESULT STDMETHODCALLTYPE Move(IPortableDevicePropVariantCollection* objectIds, LPCWSTR folderId,
                                 IPortableDevicePropVariantCollection** results) override;
  HRESULT STDMETHODCALLTYPE Copy(IPortableDevicePropVariantCollection* objectIds, LPCWSTR folderId,
                                 IPortableDevicePropVariantCollection** results) override;

 private:
  // Deletes and journals a single id; its result only feeds the summary that Delete returns.
  HRESULT DeleteOne(const PROPVARIANT& id, bool recursive);

  // Supplies injected failures, device settings and the write permission fixed at opening.
  std::shared_ptr<Session> FSession;
  std::shared_ptr<ObjectTable> FTable;
};

}  // namespace k3307::tablet
