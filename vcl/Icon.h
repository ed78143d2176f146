#pragma once
#include <windows.h>

#include <string>

#include "vcl/Persistent.h"

namespace vcl {

// An icon loaded from an .ico file at the system's small-icon size, the size the
// notification area shows. The handle belongs to the icon and is destroyed with it.
class TIcon : public TPersistent {
 public:
  TIcon() = default;
  ~TIcon() override;

  // A file that is missing or is not an icon raises EFOpenError; the icon held before is
  // kept then.
  void LoadFromFile(const std::wstring& fileName);
  HICON Handle() const { return FHandle; }
  bool Empty() const { return FHandle == nullptr; }

  const wchar_t* ClassName() const override { return L"TIcon"; }

 private:
  HICON FHandle = nullptr;
};

}  // namespace vcl
