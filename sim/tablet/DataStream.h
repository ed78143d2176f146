#pragma once
#include <memory>
#include <string>

#include "common/UniqueHandle.h"
#include "devicelink/PortableDevices.h"
#include "sim/tablet/ComObject.h"
#include "sim/tablet/ObjectTable.h"
#include "sim/tablet/Session.h"

namespace k3307::tablet {

// What a client declared for an object it is creating.
struct NewObject {
  std::wstring ParentId;
  std::wstring Name;
  std::wstring OriginalFileName;
  ULONGLONG DeclaredBytes = 0;
};

// The data of a new object on its way to the device. The data gathers in a file outside
// the storage folder and becomes an object only on commit, and only when exactly the
// declared size arrived; a stream released without commit leaves nothing behind.
class DataStream : public ComObject<IPortableDeviceDataStream> {
 public:
  DataStream(std::shared_ptr<Session> session, std::shared_ptr<ObjectTable> table, NewObject object);

  HRESULT OpenIncoming();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  // ISequentialStream
  HRESULT STDMETHODCALLTYPE Read(void* data, ULONG size, ULONG* read) override;
  HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* written) override;
  // IStream
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
  HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                   ULARGE_INTEGER* written) override;
  HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Revert() override;
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
  HRESULT STDMETHODCALLTYPE Stat(STATSTG* status, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE Clone(IStream** copy) override;
  // IPortableDeviceDataStream
  HRESULT STDMETHODCALLTYPE GetObjectID(LPWSTR* objectId) override;
  HRESULT STDMETHODCALLTYPE Cancel() override;

 protected:
  HRESULT QueryOther(REFIID iid, void** out) override;

 private:
  ~DataStream() override;
  void Discard();

  std::shared_ptr<Session> FSession;
  std::shared_ptr<ObjectTable> FTable;
  NewObject FObject;
  std::wstring FIncoming;
  UniqueHandle FFile;
  ULONGLONG FWritten = 0;
  std::wstring FCommittedId;
};

}  // namespace k3307::tablet
