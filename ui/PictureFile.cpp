#include "ui/PictureFile.h"

#include <windows.h>

#include <cstdint>

#include "effects/PngManager.h"
#include "vcl/Exceptions.h"
#include "vcl/Stream.h"

namespace k3307 {
namespace {

// The PNG signature and the image header that must follow it.
constexpr unsigned char PngStart[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
constexpr std::uint32_t LargestSide = 0x7FFFFFFF;

[[noreturn]] void RaiseUnreadable(const std::wstring& path) {
  // The error's message gives the platform's reason from the last error code.
  SetLastError(ERROR_INVALID_DATA);
  throw vcl::EFOpenError(path);
}

std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The picture's size from its header, read without decoding the picture.
SIZE PictureSize(const std::wstring& path) {
  vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
  unsigned char header[24] = {};
  if (stream.Read(header, sizeof header) != sizeof header) RaiseUnreadable(path);
  for (std::size_t i = 0; i < sizeof PngStart; ++i)
    if (header[i] != PngStart[i]) RaiseUnreadable(path);
  std::uint32_t width = BigEndian(header + 16), height = BigEndian(header + 20);
  if (width == 0 || height == 0 || width > LargestSide || height > LargestSide) RaiseUnreadable(path);
  return {static_cast<LONG>(width), static_cast<LONG>(height)};
}

void DecodePicture(const std::wstring& path, vcl::TBitmap& bitmap) {
  bitmap.SetPixelFormat(vcl::pf32bit);
  vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
  if (!PngManager::Instance().Load(stream, bitmap)) RaiseUnreadable(path);
}

}  // namespace

void LoadPicture(const std::wstring& path, vcl::TBitmap& bitmap) {
  bitmap.SetPixelFormat(vcl::pf32bit);
  SIZE size = PictureSize(path);
  bitmap.SetDeferred(size.cx, size.cy, vcl::pf32bit, [path](vcl::TBitmap& target) { DecodePicture(path, target); });
}

}  // namespace k3307
