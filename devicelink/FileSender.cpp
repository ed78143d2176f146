/*
 * Creates a new object on a portable device from a local file's stream. SendFile gets the device's
 * content, builds the object's properties, creates the object, copies the data, commits, and only
 * then asks for the new identifier. OpenSource supplies the stream; the caller keeps it and may
 * send it again, because CopyData rewinds it first. A step that fails writes to the debug output
 * and ends the send with an empty identifier.
 */
#include "devicelink/FileSender.h"

#include <shlwapi.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>

#include "common/DebugOutput.h"
#include "devicelink/CoTaskMemory.h"
#include "devicelink/DeviceObjectReader.h"

namespace k3307::devicelink {
namespace {

using Microsoft::WRL::ComPtr;

// The object of the tablet's storage that receives new files.
constexpr wchar_t TargetParentId[] = L"s10001";

// The device names the chunk size it takes best; one outside these bounds is no size a
// device means (0 would move nothing, a huge one would hold the file whole).
constexpr DWORD MinChunkBytes = 4 * 1024;
constexpr DWORD MaxChunkBytes = 1024 * 1024;

constexpr wchar_t SourceMissing[] =
    L"! The file (%ws) to transfer to the device does not exist; nothing on the device is changed\n";
constexpr wchar_t SourceOpenFailed[] = L"! Failed to open file named (%ws) to transfer to device, hr = 0x%lx\n";
constexpr wchar_t SetParentFailed[] = L"! Failed to set WPD_OBJECT_PARENT_ID, hr = 0x%lx\n";
constexpr wchar_t SizeFailed[] = L"! Failed to get file's total size, hr = 0x%lx\n";
constexpr wchar_t SetSizeFailed[] = L"! Failed to set WPD_OBJECT_SIZE, hr = 0x%lx\n";
constexpr wchar_t SplitFailed[] = L"! Failed to split the file path, hr = 0x%lx\n";
constexpr wchar_t SetFileNameFailed[] = L"! Failed to set WPD_OBJECT_ORIGINAL_FILE_NAME, hr = 0x%lx\n";
constexpr wchar_t SetNameFailed[] = L"! Failed to set WPD_OBJECT_NAME, hr = 0x%lx\n";
constexpr wchar_t CommonFailed[] =
    L"! Failed to get required properties common to ALL content types, hr = 0x%lx\n";
constexpr wchar_t NullValues[] =
    L"! Failed to create property information because we were returned a nullptr "
    L"IPortableDeviceValues interface pointer, hr = 0x%lx\n";
constexpr wchar_t TransferPropertiesFailed[] =
    L"! Failed to get required properties needed to transfer a file to the device, hr = 0x%lx\n";
constexpr wchar_t CreateFailed[] =
    L"! Failed to get IStream (representing destination object data on the device) from "
    L"IPortableDeviceContent, hr = 0x%lx\n";
constexpr wchar_t DataStreamFailed[] =
    L"! Failed to QueryInterface for IPortableDeviceDataStream, hr = 0x%lx\n";
constexpr wchar_t BufferFailed[] = L"! Failed to allocate %u bytes for the temporary transfer buffer.\n";
constexpr wchar_t ChunkBounded[] =
    L"The device's optimal buffer size of %u bytes is out of bounds; chunks of %u bytes are used.\n";
constexpr wchar_t RewindFailed[] = L"! Failed to go back to the start of the source stream, hr = 0x%lx\n";
constexpr wchar_t ReadFailed[] = L"! Failed to read %u bytes from the source stream, hr = 0x%lx\n";
constexpr wchar_t WriteFailed[] =
    L"! Failed to write %u bytes of object data to the destination stream, hr = 0x%lx\n";
constexpr wchar_t Chunk[] =
    L"Read %u bytes from the source stream...Wrote %u bytes to the destination stream...\n";
constexpr wchar_t TransferFailed[] = L"! Failed to transfer object to device, hr = 0x%lx\n";
constexpr wchar_t CommitFailed[] = L"! Failed to commit object to device, hr = 0x%lx\n";
constexpr wchar_t IdFailed[] =
    L"! Failed to get the newly transferred object's identifier from the device, hr = 0x%lx\n";
constexpr wchar_t Transferred[] =
    L"The file '%ws' was transferred to the device.\nThe newly created object's ID is '%ws'\n";

// Writes the line when `result` is a failure and passes the result on.
HRESULT Check(HRESULT result, const wchar_t* line) {
  if (FAILED(result)) DebugOut(Format(line, static_cast<unsigned long>(result)));
  return result;
}

// The name of the source file without its extension.
HRESULT SplitName(const std::wstring& path, std::wstring& name) {
  wchar_t stem[_MAX_FNAME] = {};
  // Parts that are not wanted get a null buffer of size 0. A stem too long for the buffer fails
  // the call and is not cut short.
  if (_wsplitpath_s(path.c_str(), nullptr, 0, nullptr, 0, stem, _MAX_FNAME, nullptr, 0) != 0)
    return Check(E_INVALIDARG, SplitFailed);
  name = stem;
  return S_OK;
}

// The properties every new object needs: parent, size, file name and name, in this order;
// the first that fails ends the list. The name is the source's own; the file name is the
// one the object shall have on the device.
HRESULT PutCommonProperties(IPortableDeviceValues* values, const std::wstring& sourcePath,
                            const std::wstring& fileName, IStream* source) {
  HRESULT result = Check(values->SetStringValue(wpd::WPD_OBJECT_PARENT_ID, TargetParentId),
                         SetParentFailed);
  if (FAILED(result)) return result;

  STATSTG status = {};
  // STATFLAG_NONAME leaves the name out of the answer, so there is no string to free afterwards.
  result = Check(source->Stat(&status, STATFLAG_NONAME), SizeFailed);
  if (FAILED(result)) return result;
  // The device is told the size before any data moves, so the source must not grow or shrink until
  // the copy is done.
  result = Check(values->SetUnsignedLargeIntegerValue(wpd::WPD_OBJECT_SIZE, status.cbSize.QuadPart),
                 SetSizeFailed);
  if (FAILED(result)) return result;

  // The two names differ in form: for the source C:\Data\Info.ini and the file name Info.ini, the
  // object's name is "Info" and its original file name is "Info.ini".
  std::wstring name;
  result = SplitName(sourcePath, name);
  if (FAILED(result)) return result;
  // FileNameOf gives an empty string when a path cannot be split, and an empty name here ends with
  // the same line as a failed split.
  if (fileName.empty()) return Check(E_INVALIDARG, SplitFailed);
  result = Check(values->SetStringValue(wpd::WPD_OBJECT_ORIGINAL_FILE_NAME, fileName.c_str()),
                 SetFileNameFailed);
  if (FAILED(result)) return result;
  return Check(values->SetStringValue(wpd::WPD_OBJECT_NAME, name.c_str()), SetNameFailed);
}

ComPtr<IPortableDeviceValues> NewObjectProperties(const std::wstring& sourcePath, const std::wstring& fileName,
                                                  IStream* source) {
  ComPtr<IPortableDeviceValues> values;
  HRESULT result = CoCreateInstance(wpd::CLSID_PortableDeviceValues, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&values));
  if (SUCCEEDED(result) && !values) result = Check(E_UNEXPECTED, NullValues);
  // One failure can write several lines, from the inside out: a refused parent gives the parent's
  // line, then the one for the common properties, then the one for the transfer properties.
  if (SUCCEEDED(result)) result = Check(PutCommonProperties(values.Get(), sourcePath, fileName, source), CommonFailed);
  if (FAILED(result)) {
    Check(result, TransferPropertiesFailed);
    return nullptr;
  }
  return values;
}

DWORD BoundedChunk(DWORD deviceBytes) {
  // For example, 0 becomes 4096, 262144 stays as it is, and 4194304 becomes 1048576.
  DWORD bounded = std::clamp(deviceBytes, MinChunkBytes, MaxChunkBytes);
  if (bounded != deviceBytes)
    DebugOut(Format(ChunkBounded, static_cast<unsigned>(deviceBytes), static_cast<unsigned>(bounded)));
  return bounded;
}

// Moves the data in chunks of the device's own size, so no file is ever held whole. A
// source sent once before in the same request is read again from its start.
HRESULT CopyData(IStream* source, IStream* destination, DWORD chunkBytes) {
  HRESULT result = source->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  if (FAILED(result)) {
    DebugOut(Format(RewindFailed, static_cast<unsigned long>(result)));
    return result;
  }
  // The non-throwing form turns a lack of memory into a result code, so it leaves by the same way
  // as the other failures.
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[chunkBytes]);
  if (!buffer) {
    DebugOut(Format(BufferFailed, static_cast<unsigned>(chunkBytes)));
    return E_OUTOFMEMORY;
  }
  ULONG read = 0;
  do {
    // A read may return fewer bytes than asked for, so only a count of 0 ends the data. With
    // chunks of 4096, a file of 10000 bytes is read as 4096, 4096, 1808 and then 0. An empty file
    // ends at the first read, with nothing written and a success result.
    result = source->Read(buffer.get(), chunkBytes, &read);
    if (FAILED(result)) {
      DebugOut(Format(ReadFailed, static_cast<unsigned>(chunkBytes), static_cast<unsigned long>(result)));
      break;
    }
    if (read == 0) break;
    ULONG written = 0;
    // Passes on the count just read, not the chunk size; otherwise a short last chunk would drag
    // along bytes left over from the one before.
    result = destination->Write(buffer.get(), read, &written);
    if (FAILED(result)) {
      DebugOut(Format(WriteFailed, static_cast<unsigned>(read), static_cast<unsigned long>(result)));
      break;
    }
    DebugOut(Format(Chunk, static_cast<unsigned>(read), static_cast<unsigned>(written)));
  } while (read > 0);
  // At the end of the data this is the last read's success code, which may be S_FALSE, so test it
  // with FAILED and do not compare it with S_OK.
  return result;
}

}  // namespace

Microsoft::WRL::ComPtr<IStream> OpenSource(const std::wstring& sourcePath) {
  // Tested separately so that a missing file gets a line of its own, apart from one that exists
  // but cannot be opened. The caller gets null either way.
  if (!PathFileExistsW(sourcePath.c_str())) {
    DebugOut(Format(SourceMissing, sourcePath.c_str()));
    return nullptr;
  }
  ComPtr<IStream> source;
  HRESULT result = SHCreateStreamOnFileW(sourcePath.c_str(), STGM_READ, &source);
  if (FAILED(result) || !source) {
    DebugOut(Format(SourceOpenFailed, sourcePath.c_str(), static_cast<unsigned long>(FAILED(result) ? result : E_UNEXPECTED)));
    return nullptr;
  }
  return source;
}

bool IsMissingFile(const std::wstring& path) {
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return false;
  // Fetched straight after the failed call, before another call can replace it. A missing folder
  // counts as a missing file; refused access, for one, does not.
  DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

std::wstring FileNameOf(const std::wstring& path) {
  wchar_t stem[_MAX_FNAME] = {};
  wchar_t extension[_MAX_EXT] = {};
  if (_wsplitpath_s(path.c_str(), nullptr, 0, nullptr, 0, stem, _MAX_FNAME, extension, _MAX_EXT) != 0) return {};
  // The extension comes with its dot, so "Info" and ".ini" join without adding one. A path that
  // ends in a backslash gives an empty name.
  return std::wstring(stem) + extension;
}

// The device must already be open and the stream must not be null. The data comes from the stream
// alone; the source path serves for the object's name and the log line.
std::wstring SendFile(IPortableDevice* device, const std::wstring& sourcePath, IStream* source,
                      const std::wstring& fileName) {
  auto content = ContentOf(device);
  if (!content) return {};

  auto properties = NewObjectProperties(sourcePath, fileName, source);
  if (!properties) return {};

  ComPtr<IStream> destination;
  DWORD chunkBytes = 0;
  // The call also fills in the chunk size the device prefers, which BoundedChunk limits before a
  // buffer of that size is allocated.
  HRESULT result = content->CreateObjectWithPropertiesAndData(properties.Get(), &destination, &chunkBytes,
                                                              nullptr);
  if (SUCCEEDED(result) && !destination) result = E_UNEXPECTED;
  if (FAILED(Check(result, CreateFailed))) return {};

  ComPtr<IPortableDeviceDataStream> data;
  // This is a second interface of the same stream, needed later for the identifier. Asking for it
  // now means that a device without it stops the send before any data has moved.
  if (FAILED(Check(destination.As(&data), DataStreamFailed))) return {};

  // A copy that failed is not committed, so the device drops the half-written object.
  if (FAILED(Check(CopyData(source, destination.Get(), BoundedChunk(chunkBytes)), TransferFailed))) return {};
  // Only the commit completes the object; until it succeeds, the data written so far does not
  // count as a file on the device.
  if (FAILED(Check(destination->Commit(STGC_DEFAULT), CommitFailed))) return {};

  LPWSTR newId = nullptr;
  // The identifier is available only after the commit, so this call cannot move further up. If it
  // fails, the result is empty although the object has already been committed.
  if (FAILED(Check(data->GetObjectID(&newId), IdFailed))) return {};
  CoTaskString owned(newId);
  // A null identifier becomes an empty string, which a caller cannot tell from a failed send.
  std::wstring id = owned ? owned.get() : L"";
  DebugOut(Format(Transferred, sourcePath.c_str(), id.c_str()));
  return id;
}

}  // namespace k3307::devicelink
