#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

namespace vcl {

// Open modes of TFileStream: one access mode or'ed with one sharing mode, or fmCreate.
inline constexpr unsigned fmOpenRead = 0x0000;
inline constexpr unsigned fmOpenWrite = 0x0001;
inline constexpr unsigned fmOpenReadWrite = 0x0002;
inline constexpr unsigned fmShareExclusive = 0x0010;
inline constexpr unsigned fmShareDenyWrite = 0x0020;
inline constexpr unsigned fmShareDenyNone = 0x0040;
inline constexpr unsigned fmCreate = 0xFF00;

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequence of bytes read and written from a current position.
class TStream {
 public:
  virtual ~TStream() = default;

  // Up to `count` bytes; the number actually moved, 0 at the end.
  virtual std::int32_t Read(void* buffer, std::int32_t count) = 0;
  virtual std::int32_t Write(const void* buffer, std::int32_t count) = 0;
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, soBeginning); }
  std::int64_t Size();
};

// A file opened by name; a file that cannot be opened raises EFOpenError.
class TFileStream : public TStream {
 public:
  TFileStream(const std::wstring& fileName, unsigned mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::int32_t Read(void* buffer, std::int32_t count) override;
  std::int32_t Write(const void* buffer, std::int32_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;

  const std::wstring& FileName() const { return FFileName; }

 private:
  std::wstring FFileName;
  HANDLE FHandle = INVALID_HANDLE_VALUE;
};

}  // namespace vcl
