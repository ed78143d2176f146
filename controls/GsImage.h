#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "vcl/GraphicControl.h"
#include "vcl/Picture.h"

namespace k3307 {

// A picture on its parent. A 32-bit picture with AlphaChannel is blended pixel for pixel
// (cut at the control, never scaled) over what the parent painted beneath, with AlphaValue
// on top when AlphaBlend; any other picture is stretched over the control, opaque. A
// picture whose every pixel is opaque is copied, not blended: the same pixels, found once
// per picture, at the cost of a copy.
class GsImage : public vcl::TGraphicControl {
 public:
  explicit GsImage(vcl::TComponent* owner);
  ~GsImage() override;

  vcl::TPicture& Picture() const { return *FPicture; }
  // Copies `picture` into the owned one.
  void SetPicture(const vcl::TPicture& picture);
  bool AlphaChannel() const { return FAlphaChannel; }
  void SetAlphaChannel(bool value);
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool value);
  std::uint8_t AlphaValue() const { return FAlphaValue; }
  // Repaints only when AlphaBlend is on.
  void SetAlphaValue(std::uint8_t value);

  // A graphic when it has an AccessibleName; without one it is decoration, and a screen
  // reader does not see it.
  void GetAccessibleInfo(vcl::TAccessibleInfo& info) const override;

  const wchar_t* ClassName() const override { return L"GsImage"; }
  bool Opaque() const override;

 protected:
  void Paint() override;
  bool CanAutoSize(int& newWidth, int& newHeight) override;
  // With AutoSize, a picture with pixels sizes the control to itself; always repaints.
  void PictureChanged();

 private:
  // The blend would give the picture's own pixels: no alpha below full, none added.
  bool BlendChangesNothing() const;

  std::unique_ptr<vcl::TPicture> FPicture;
  bool FAlphaChannel = false;
  bool FAlphaBlend = false;
  std::uint8_t FAlphaValue = 255;
  // Whether every pixel of the picture is opaque: found at the first need after a change.
  mutable std::optional<bool> FEveryPixelOpaque;
};

}  // namespace k3307
