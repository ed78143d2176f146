/*
 * Shows a picture as a plain copy, an alpha blend or a stretch, chosen in Paint from the pixel
 * format and the alpha settings. Changes meet in PictureChanged, which drops the cached opacity
 * answer, fits the size and invalidates; BlendChangesNothing fills the cache again when next
 * asked. Opaque repeats the tests of Paint, so the two have to change together.
 */
#include "controls/GsImage.h"

#include <oleacc.h>

#include "effects/BitmapHelpers.h"

namespace k3307 {

GsImage::GsImage(vcl::TComponent* owner) : vcl::TGraphicControl(owner), FPicture(std::make_unique<vcl::TPicture>()) {
  // SetPicture requests no repaint itself; it relies on this handler.
  FPicture->OnChange = [this](vcl::TPersistent*) { PictureChanged(); };
}

GsImage::~GsImage() = default;

void GsImage::SetPicture(const vcl::TPicture& picture) { FPicture->Assign(picture); }

void GsImage::SetAlphaChannel(bool value) {
  if (value == FAlphaChannel) return;
  FAlphaChannel = value;
  PictureChanged();
}

void GsImage::SetAlphaBlend(bool value) {
  if (value == FAlphaBlend) return;
  FAlphaBlend = value;
  PictureChanged();
}

void GsImage::SetAlphaValue(std::uint8_t value) {
  if (value == FAlphaValue) return;
  FAlphaValue = value;
  if (FAlphaBlend) PictureChanged();
}

void GsImage::PictureChanged() {
  // The cached answer describes the old pixels; kept, it could make Paint copy a picture that
  // needs blending.
  FEveryPixelOpaque.reset();
  if (AutoSize() && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  Invalidate();
}

bool GsImage::BlendChangesNothing() const {
  // Tested before the cache, so a blend at 200 answers without scanning any pixels. With
  // AlphaBlend off, FAlphaValue is ignored.
  if (FAlphaBlend && FAlphaValue != FullOpacity) return false;
  if (!FEveryPixelOpaque) FEveryPixelOpaque = EveryPixelOpaque(FPicture->Bitmap());
  return *FEveryPixelOpaque;
}

// A 32 by 32 alpha picture in a 40 by 32 control leaves 8 columns bare, so the answer is false
// even if its pixels are all opaque. The size tests come first and can spare the pixel scan.
bool GsImage::Opaque() const {
  if (FPicture->Width() <= 0 || FPicture->Height() <= 0) return false;
  vcl::TBitmap& bitmap = FPicture->Bitmap();
  if (!FAlphaChannel || bitmap.PixelFormat() != vcl::pf32bit) return true;  // stretched over the whole control
  // Cut at the control: it covers its bounds only where the picture reaches.
  return bitmap.Width() >= Width() && bitmap.Height() >= Height() && BlendChangesNothing();
}

bool GsImage::CanAutoSize(int& newWidth, int& newHeight) {
  // While designing, an empty picture leaves the proposed size alone, so the control does not
  // shrink to nothing.
  if ((ComponentState() & vcl::csDesigning) && (FPicture->Width() <= 0 || FPicture->Height() <= 0)) return true;
  vcl::TAlign align = Align();
  // Only a dimension that the alignment leaves free follows the picture: alTop takes its height
  // alone, and alClient takes neither.
  if (align == vcl::alNone || align == vcl::alLeft || align == vcl::alRight) newWidth = FPicture->Width();
  if (align == vcl::alNone || align == vcl::alTop || align == vcl::alBottom) newHeight = FPicture->Height();
  return true;
}

void GsImage::Paint() {
  if (Width() == 0 || Height() == 0) return;
  // Asked before Bitmap(), which would make (and report) an empty bitmap in a paint.
  if (FPicture->Width() <= 0 || FPicture->Height() <= 0) return;
  vcl::TBitmap& bitmap = FPicture->Bitmap();
  RECT area = {0, 0, Width(), Height()};
  if (FAlphaChannel && bitmap.PixelFormat() == vcl::pf32bit) {
    if (BlendChangesNothing())
      Canvas().Draw(0, 0, bitmap);
    else
      BlendBitmapOntoCanvas(Canvas(), area, bitmap, {0, 0}, FAlphaBlend ? FAlphaValue : FullOpacity);
    return;
  }
  // AlphaBlend and AlphaValue play no part on this path.
  Canvas().StretchDraw(area, bitmap);
}

void GsImage::GetAccessibleInfo(vcl::TAccessibleInfo& info) const {
  vcl::TGraphicControl::GetAccessibleInfo(info);
  if (!AccessibleName().empty()) info.Role = ROLE_SYSTEM_GRAPHIC;
}

}  // namespace k3307
