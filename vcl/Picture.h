#pragma once
#include <memory>

#include "vcl/Bitmap.h"
#include "vcl/Persistent.h"

namespace vcl {

// Holds one picture, a bitmap here, and tells its owner of every change of it.
class TPicture : public TPersistent {
 public:
  TPicture();
  ~TPicture() override;

  // The bitmap, made empty on first need; changes made through it are reported.
  TBitmap& Bitmap();
  void SetBitmap(const TBitmap& bitmap) { Bitmap().Assign(bitmap); }
  int Width() const { return FBitmap ? FBitmap->Width() : 0; }
  int Height() const { return FBitmap ? FBitmap->Height() : 0; }

  // From another picture or a bitmap: a copy; nullptr empties.
  void Assign(const TPersistent* source) override;
  using TPersistent::Assign;
  const wchar_t* ClassName() const override { return L"TPicture"; }

  TChangeEvent OnChange;

 private:
  void Changed();

  std::unique_ptr<TBitmap> FBitmap;
};

}  // namespace vcl
