/*
 * Answers a client's calls on the objects of an open device. The calls that do real work check
 * their pointers, ask the shared session whether a failure is to be injected, and only then turn
 * to the object table. Listings and property access are handed out as separate objects. A new
 * object goes through a DataStream, which adds it to the same table when the client commits.
 * Creation and deletion also need a writable session.
 */
#include "sim/tablet/Content.h"

#include "common/DebugOutput.h"
#include "sim/tablet/DataStream.h"
#include "sim/tablet/Journal.h"
#include "sim/tablet/ObjectEnumerator.h"
#include "sim/tablet/Properties.h"
#include "sim/tablet/Values.h"

namespace k3307::tablet {
namespace {

// Tested as a single bit of Delete's options, so other bits a client sets have no effect.
constexpr DWORD DeleteWithRecursion = 1;

}  // namespace

Content::Content(std::shared_ptr<Session> session, std::shared_ptr<ObjectTable> table)
    : FSession(std::move(session)), FTable(std::move(table)) {}

// Flags and filter are ignored: the listing holds whatever the table gives as children of the
// parent. An unknown parent is an error, not an empty listing.
HRESULT Content::EnumObjects(DWORD, LPCWSTR parentId, IPortableDeviceValues*,
                             IEnumPortableDeviceObjectIDs** objects) {
  if (!objects) return E_POINTER;
  *objects = nullptr;
  if (!parentId) return E_POINTER;
  Injected injected = FSession->Failure(L"Content.EnumObjects", parentId);
  if (injected.Result != S_OK) return injected.Result;
  // Success with a null pointer is a case a test can ask for; it relies on the out pointer having
  // been cleared above.
  if (injected.NullObject) return S_OK;
  if (!FTable->Find(parentId)) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  // Only a listing of the storage itself gets the endless flag; any folder below it is listed
  // normally even when the device setting is on.
  bool endless = FSession->Device.EndlessListing && std::wstring(parentId) == ObjectTable::StorageId;
  return HandOut(Make<ObjectEnumerator>(FTable->Children(parentId), 0, endless), objects);
}

HRESULT Content::Properties(IPortableDeviceProperties** properties) {
  if (!properties) return E_POINTER;
  *properties = nullptr;
  Injected injected = FSession->Failure(L"Content.Properties");
  if (injected.Result != S_OK) return injected.Result;
  if (injected.NullObject) return S_OK;
  // The namespace is spelled out because inside this class the plain name means the method.
  return HandOut(Make<tablet::Properties>(FSession, FTable), properties);
}

// Checks the declared values and opens a stream for the data; no object exists in the table yet
// when this returns. The cookie parameter is ignored, and the buffer size is set only once the
// stream is open.
HRESULT Content::CreateObjectWithPropertiesAndData(IPortableDeviceValues* values, IStream** data,
                                                   DWORD* optimalBufferBytes, LPWSTR*) {
  if (!values || !data || !optimalBufferBytes) return E_POINTER;
  *data = nullptr;
  Injected injected = FSession->Failure(L"Content.CreateObject");
  if (injected.Result != S_OK) return injected.Result;
  if (!FSession->Writable) return E_ACCESSDENIED;

  NewObject object;
  object.ParentId = StringOf(values, wpd::WPD_OBJECT_PARENT_ID);
  object.OriginalFileName = StringOf(values, wpd::WPD_OBJECT_ORIGINAL_FILE_NAME);
  object.Name = StringOf(values, wpd::WPD_OBJECT_NAME);
  // The size is mandatory because Commit later compares it with the bytes that arrived.
  if (FAILED(values->GetUnsignedLargeIntegerValue(wpd::WPD_OBJECT_SIZE, &object.DeclaredBytes)) ||
      !ObjectTable::UsableFileName(object.OriginalFileName))
    return E_INVALIDARG;
  auto parent = FTable->Find(object.ParentId);
  // The parent must be a known container other than the root, so new objects can go into the
  // storage or a folder below it, but not beside the storage.
  if (!parent || !parent->IsContainer || object.ParentId == ObjectTable::RootId)
    return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  // The display name is optional: without it, a file "a.jpg" is also named "a.jpg".
  if (object.Name.empty()) object.Name = object.OriginalFileName;
  // As a phone's service does, the name is refused at once when the folder holds it already.
  if (FTable->NameTaken(object.ParentId, object.OriginalFileName)) return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);

  Journal(*FSession->Config, Format(L"create parent=%ls file='%ls' name='%ls' size=%I64u",
                                    object.ParentId.c_str(), object.OriginalFileName.c_str(),
                                    object.Name.c_str(), object.DeclaredBytes));
  auto stream = Make<DataStream>(FSession, FTable, object);
  if (!stream) return E_OUTOFMEMORY;
  // The incoming file must be open before the client gets the stream, since Write and Commit
  // refuse to work without it.
  HRESULT opened = stream->OpenIncoming();
  if (FAILED(opened)) return opened;
  *optimalBufferBytes = FSession->Device.BufferBytes;
  return HandOut(stream, data);
}

// Tries each id in turn and sums up the outcome in the return code: S_OK when all went, S_FALSE
// when at least one did not. The results collection stays null, so a caller cannot learn from it
// which id failed. An empty collection gives S_OK.
HRESULT Content::Delete(DWORD options, IPortableDevicePropVariantCollection* objectIds,
                        IPortableDevicePropVariantCollection** results) {
  if (results) *results = nullptr;
  if (!objectIds) return E_POINTER;
  Injected injected = FSession->Failure(L"Content.Delete");
  if (injected.Result != S_OK) return injected.Result;
  if (!FSession->Writable) return E_ACCESSDENIED;

  DWORD count = 0;
  objectIds->GetCount(&count);
  bool allDeleted = true;
  for (DWORD i = 0; i < count; ++i) {
    PROPVARIANT id;
    PropVariantInit(&id);
    // The earlier outcome stands last in the condition so that short-circuiting cannot skip a
    // deletion. With ids A, B and C where B fails, C is still deleted and the flag stays false.
    allDeleted = SUCCEEDED(objectIds->GetAt(i, &id)) && SUCCEEDED(DeleteOne(id, options & DeleteWithRecursion)) &&
                 allDeleted;
    PropVariantClear(&id);
  }
  return allDeleted ? S_OK : S_FALSE;
}

HRESULT Content::DeleteOne(const PROPVARIANT& id, bool recursive) {
  // An id of another type is refused before the table or the journal sees it.
  if (id.vt != VT_LPWSTR || !id.pwszVal) return E_INVALIDARG;
  HRESULT result = FTable->Remove(id.pwszVal, recursive);
  Journal(*FSession->Config, Format(L"delete %ls -> 0x%08lx", id.pwszVal, static_cast<unsigned long>(result)));
  return result;
}

HRESULT Content::Cancel() { return S_OK; }
// The E_NOTIMPL calls leave their out parameters untouched.
HRESULT Content::Transfer(IPortableDeviceResources**) { return E_NOTIMPL; }
HRESULT Content::CreateObjectWithPropertiesOnly(IPortableDeviceValues*, LPWSTR*) { return E_NOTIMPL; }
HRESULT Content::GetObjectIDsFromPersistentUniqueIDs(IPortableDevicePropVariantCollection*,
                                                     IPortableDevicePropVariantCollection**) {
  return E_NOTIMPL;
}
HRESULT Content::Move(IPortableDevicePropVariantCollection*, LPCWSTR, IPortableDevicePropVariantCollection**) {
  return E_NOTIMPL;
}
HRESULT Content::Copy(IPortableDevicePropVariantCollection*, LPCWSTR, IPortableDevicePropVariantCollection**) {
  return E_NOTIMPL;
}

}  // namespace k3307::tablet
