/*
 * Receives the bytes of a new object and turns them into a table entry. OpenIncoming has to
 * succeed first; Write then appends to the incoming file, and Commit closes it and passes it to
 * the table. The state lies in two members: an open FFile means data is still accepted, and a
 * non-empty FCommittedId means the object exists and its file must no longer be deleted here.
 * Revert, Cancel, a failed commit and the destructor all end in Discard, which respects that id.
 */
#include "sim/tablet/DataStream.h"

#include "common/DebugOutput.h"
#include "sim/tablet/Journal.h"

namespace k3307::tablet {

DataStream::DataStream(std::shared_ptr<Session> session, std::shared_ptr<ObjectTable> table, NewObject object)
    : FSession(std::move(session)), FTable(std::move(table)), FObject(std::move(object)) {}

DataStream::~DataStream() { Discard(); }

HRESULT DataStream::OpenIncoming() {
  FIncoming = FTable->IncomingFile();
  // Share mode 0 keeps others from opening the file while data arrives, and CREATE_ALWAYS empties
  // a leftover of the same name, so FWritten can start from zero.
  FFile = OwnHandle(
      CreateFileW(FIncoming.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return FFile ? S_OK : HRESULT_FROM_WIN32(GetLastError());
}

// The handle is closed first because a file opened without sharing cannot be deleted while it is
// open. Once this has run, Write and an uncommitted Commit answer STG_E_REVERTED.
void DataStream::Discard() {
  FFile.reset();
  if (FCommittedId.empty() && !FIncoming.empty()) DeleteFileW(FIncoming.c_str());
}

// The platform hands the object out as a plain stream; the client asks for the data
// stream itself, which a test can make fail.
HRESULT DataStream::QueryInterface(REFIID iid, void** out) {
  // Only this interface can be made to fail; requests for IStream or IUnknown pass straight to the
  // base class.
  if (iid == __uuidof(IPortableDeviceDataStream)) {
    Injected injected = FSession->Failure(L"Stream.QueryDataStream");
    if (injected.Result != S_OK) {
      if (out) *out = nullptr;
      return injected.Result;
    }
  }
  return ComObject::QueryInterface(iid, out);
}

HRESULT DataStream::QueryOther(REFIID iid, void** out) {
  if (iid == __uuidof(IStream)) {
    *out = static_cast<IStream*>(this);
    return S_OK;
  }
  if (iid == __uuidof(ISequentialStream)) {
    *out = static_cast<ISequentialStream*>(this);
    return S_OK;
  }
  return E_NOINTERFACE;
}

HRESULT DataStream::Write(const void* data, ULONG size, ULONG* written) {
  if (written) *written = 0;
  // A null pointer is accepted for a write of zero bytes.
  if (!data && size) return STG_E_INVALIDPOINTER;
  if (!FFile) return STG_E_REVERTED;
  Injected injected = FSession->Failure(L"Stream.Write");
  if (injected.Result != S_OK) return injected.Result;
  DWORD done = 0;
  if (!WriteFile(FFile.get(), data, size, &done, nullptr)) return HRESULT_FROM_WIN32(GetLastError());
  // Counts what WriteFile reports, not what was asked for, because Commit judges completeness by
  // this sum.
  FWritten += done;
  if (written) *written = done;
  return S_OK;
}

HRESULT DataStream::Commit(DWORD) {
  // A repeated commit succeeds without adding the object a second time.
  if (!FCommittedId.empty()) return S_OK;
  if (!FFile) return STG_E_REVERTED;
  Injected injected = FSession->Failure(L"Stream.Commit");
  // An injected failure returns while the file is still open, so the client can go on writing or
  // commit again.
  if (injected.Result != S_OK) return injected.Result;
  // Closing comes before AddFile, as the exclusive handle would keep the table from taking over
  // the file. From here on no more data is accepted, even if the commit fails.
  FFile.reset();

  // A device takes an object only whole: the declared size must have arrived.
  HRESULT result = FWritten == FObject.DeclaredBytes
                       ? FTable->AddFile(FObject.ParentId, FObject.Name, FObject.OriginalFileName, FIncoming,
                                         FCommittedId)
                       : HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  Journal(*FSession->Config, Format(L"commit '%ls' bytes=%I64u -> 0x%08lx id=%ls", FObject.OriginalFileName.c_str(),
                                    FWritten, static_cast<unsigned long>(result), FCommittedId.c_str()));
  if (FAILED(result)) {
    // Discard deletes the file only while the id is empty, so anything AddFile may have left in it
    // is cleared first.
    FCommittedId.clear();
    Discard();
  }
  return result;
}

HRESULT DataStream::GetObjectID(LPWSTR* objectId) {
  if (!objectId) return E_POINTER;
  *objectId = nullptr;
  Injected injected = FSession->Failure(L"Stream.GetObjectID");
  if (injected.Result != S_OK) return injected.Result;
  // The id exists only after a successful commit.
  if (FCommittedId.empty()) return E_UNEXPECTED;
  *objectId = TaskString(FCommittedId);
  return *objectId ? S_OK : E_OUTOFMEMORY;
}

// Drops uncommitted data; a committed object stays. Reverting does not reopen the file, so the
// client needs a new stream to try again.
HRESULT DataStream::Revert() {
  if (FCommittedId.empty()) Discard();
  return S_OK;
}

HRESULT DataStream::Cancel() { return Revert(); }

HRESULT DataStream::Stat(STATSTG* status, DWORD) {
  if (!status) return STG_E_INVALIDPOINTER;
  *status = {};
  status->type = STGTY_STREAM;
  // The size is the number of bytes received so far, not the declared one.
  status->cbSize.QuadPart = FWritten;
  status->grfMode = STGM_WRITE;
  return S_OK;
}

HRESULT DataStream::Read(void*, ULONG, ULONG* read) {
  if (read) *read = 0;
  return STG_E_ACCESSDENIED;
}
// Without seeking or resizing, data can only be appended, which keeps FWritten equal to the file's
// length.
HRESULT DataStream::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) { return STG_E_INVALIDFUNCTION; }
HRESULT DataStream::SetSize(ULARGE_INTEGER) { return STG_E_INVALIDFUNCTION; }
HRESULT DataStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) {
  return STG_E_INVALIDFUNCTION;
}
HRESULT DataStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }
HRESULT DataStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }
HRESULT DataStream::Clone(IStream**) { return STG_E_INVALIDFUNCTION; }

}  // namespace k3307::tablet
