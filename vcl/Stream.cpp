/*
 * Puts files behind the stream interface by turning mode bits into CreateFileW arguments. Reads,
 * writes and seeks share the handle's one position.
 */
#include "vcl/Stream.h"

#include "vcl/Exceptions.h"

namespace vcl {

std::int64_t TStream::Size() {
  // The size is found by moving to the end, so the position is saved and put back.
  std::int64_t position = Position();
  std::int64_t size = Seek(0, soEnd);
  Seek(position, soBeginning);
  return size;
}

namespace {

DWORD AccessOf(unsigned mode) {
  // Compared whole before masking: fmCreate's low bits are 0 and would read as fmOpenRead.
  // Otherwise fmOpenReadWrite with fmShareDenyWrite is 0x22, giving both accesses here and
  // FILE_SHARE_READ in ShareOf.
  if (mode == fmCreate) return GENERIC_READ | GENERIC_WRITE;
  switch (mode & 0x3) {
    case fmOpenWrite: return GENERIC_WRITE;
    case fmOpenReadWrite: return GENERIC_READ | GENERIC_WRITE;
    default: return GENERIC_READ;
  }
}

// Without a sharing mode the platform's file streams let others read and write.
DWORD ShareOf(unsigned mode) {
  if (mode == fmCreate) return 0;
  switch (mode & 0xF0) {
    case fmShareExclusive: return 0;
    case fmShareDenyWrite: return FILE_SHARE_READ;
    case 0x30: return FILE_SHARE_WRITE;
    default: return FILE_SHARE_READ | FILE_SHARE_WRITE;
  }
}

}  // namespace

TFileStream::TFileStream(const std::wstring& fileName, unsigned mode) : FFileName(fileName) {
  FHandle = CreateFileW(fileName.c_str(), AccessOf(mode), ShareOf(mode), nullptr,
                        mode == fmCreate ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A throwing constructor skips the destructor, so CloseHandle never gets the invalid handle.
  if (FHandle == INVALID_HANDLE_VALUE) throw EFOpenError(fileName);
}

TFileStream::~TFileStream() { CloseHandle(FHandle); }

std::int32_t TFileStream::Read(void* buffer, std::int32_t count) {
  DWORD done = 0;
  // A negative count would become a huge DWORD. Failure returns 0, just as the end of the file
  // does.
  if (count <= 0 || !ReadFile(FHandle, buffer, static_cast<DWORD>(count), &done, nullptr)) return 0;
  return static_cast<std::int32_t>(done);
}

std::int32_t TFileStream::Write(const void* buffer, std::int32_t count) {
  DWORD done = 0;
  if (count <= 0 || !WriteFile(FHandle, buffer, static_cast<DWORD>(count), &done, nullptr)) return 0;
  return static_cast<std::int32_t>(done);
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  LARGE_INTEGER distance, position;
  distance.QuadPart = offset;
  DWORD method = origin == soBeginning ? FILE_BEGIN : origin == soCurrent ? FILE_CURRENT : FILE_END;
  // A failed seek, such as one before the start, gives -1.
  if (!SetFilePointerEx(FHandle, distance, &position, method)) return -1;
  return position.QuadPart;
}

}  // namespace vcl
