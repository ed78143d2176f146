#include "ui/PictureFile.h"

#include <windows.h>

#include "effects/PngManager.h"
#include "vcl/Exceptions.h"
#include "vcl/Stream.h"

namespace k3307 {

void LoadPicture(const std::wstring& path, vcl::TBitmap& bitmap) {
  bitmap.SetPixelFormat(vcl::pf32bit);
  vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
  if (PngManager::Instance().Load(stream, bitmap)) return;
  // The error's message gives the platform's reason from the last error code.
  SetLastError(ERROR_INVALID_DATA);
  throw vcl::EFOpenError(path);
}

}  // namespace k3307
