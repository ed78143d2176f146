/*
 * Wraps a bitmap made on demand and passes its change notices on as the picture's own. Assign
 * copies into that same bitmap, so the link to OnChange survives.
 */
#include "vcl/Picture.h"

namespace vcl {

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TBitmap& TPicture::Bitmap() {
  if (!FBitmap) {
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->OnChange = [this](TPersistent*) { Changed(); };
  }
  return *FBitmap;
}

void TPicture::Assign(const TPersistent* source) {
  if (!source) {
    Bitmap().Assign(nullptr);
    return;
  }
  if (const auto* picture = dynamic_cast<const TPicture*>(source)) {
    if (picture == this) return;
    // The source's field is read directly, so an empty source is not given a bitmap.
    if (picture->FBitmap)
      Bitmap().Assign(*picture->FBitmap);
    else
      Bitmap().Assign(nullptr);
    return;
  }
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(source)) {
    Bitmap().Assign(*bitmap);
    return;
  }
  TPersistent::Assign(source);
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace vcl
