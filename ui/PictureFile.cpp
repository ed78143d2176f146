/*
 * Reads each picture file in separate passes: CheckedHeader goes over the whole file and yields
 * its size, then DecodePicture opens it again for the pixels, either at once or from a callback
 * handed to the bitmap. A refusal in either pass ends in RaiseUnreadable, so callers meet one kind
 * of error.
 */
#include "ui/PictureFile.h"

#include <windows.h>

#include "common/DebugOutput.h"
#include "common/TextConversion.h"
#include "effects/PngManager.h"
#include "effects/PngStructure.h"
#include "vcl/Exceptions.h"
#include "vcl/Stream.h"

namespace k3307 {
namespace {

constexpr wchar_t PictureRefused[] = L"[K3307] Picture file refused: %s: %s";

[[noreturn]] void RaiseUnreadable(const std::wstring& path) {
  // The error's message gives the platform's reason from the last error code.
  SetLastError(ERROR_INVALID_DATA);
  throw vcl::EFOpenError(path);
}

// The picture's header, once the whole file has been read and found sound.
PngHeader CheckedHeader(const std::wstring& path) {
  vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
  PngHeader header;
  std::string fault = PngStructureFault(stream, header);
  if (fault.empty()) return header;
  DebugOut(Format(PictureRefused, path.c_str(), ToWide(fault).c_str()));
  RaiseUnreadable(path);
}

void DecodePicture(const std::wstring& path, vcl::TBitmap& bitmap) {
  bitmap.SetPixelFormat(vcl::pf32bit);
  vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
  if (!PngManager::Instance().Load(stream, bitmap)) RaiseUnreadable(path);
}

}  // namespace

void LoadPicture(const std::wstring& path, vcl::TBitmap& bitmap, PictureDecode decode) {
  bitmap.SetPixelFormat(vcl::pf32bit);
  PngHeader header = CheckedHeader(path);
  if (decode == PictureDecode::Now) return DecodePicture(path, bitmap);
  // The header supplies the size, so no pixel is decoded here. The path is captured by value
  // because the caller's string may be gone when the callback runs.
  bitmap.SetDeferred(static_cast<int>(header.width), static_cast<int>(header.height), vcl::pf32bit,
                     [path](vcl::TBitmap& target) { DecodePicture(path, target); });
}

}  // namespace k3307
