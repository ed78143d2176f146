/*
 * Loads and owns an icon handle; loading without LR_SHARED means it must be destroyed here, both
 * on replacement and at the end.
 */
#include "vcl/Icon.h"

#include "vcl/Exceptions.h"

namespace vcl {

TIcon::~TIcon() {
  if (FHandle) DestroyIcon(FHandle);
}

void TIcon::LoadFromFile(const std::wstring& fileName) {
  auto icon = static_cast<HICON>(LoadImageW(nullptr, fileName.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                            GetSystemMetrics(SM_CYSMICON), LR_LOADFROMFILE));
  if (!icon) throw EFOpenError(fileName);
  if (FHandle) DestroyIcon(FHandle);
  FHandle = icon;
}

}  // namespace vcl
