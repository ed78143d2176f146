#pragma once
#include <memory>
#include <string>

#include "controls/GsImage.h"
#include "vcl/Bitmap.h"
#include "vcl/Edit.h"

namespace k3307 {

// A borderless edit box inside a picture frame: the frame is a GsImage beside it on the
// same parent, the edit sits inset in it with the colour of the frame's centre. Moving,
// showing and enabling go through the Real* properties, which act on both.
class CImageEditBase : public vcl::TEdit {
 public:
  // The owner becomes the parent; the new box is hidden.
  explicit CImageEditBase(vcl::TComponent* owner);
  ~CImageEditBase() override;

  // Makes the frame from the PNG files (the disabled one may be missing) and fits the edit
  // into it, `insetX` and `insetY` from the frame's edges.
  void SetupFrame(int insetX, int insetY, const std::wstring& disabledImagePath,
                  const std::wstring& enabledImagePath);

  int RealLeft() const { return FRealLeft; }
  void SetRealLeft(int value);
  int RealTop() const { return FRealTop; }
  void SetRealTop(int value);
  // The frame's size once it exists, else the edit's.
  int RealWidth() const;
  int RealHeight() const;
  bool RealVisible() const { return FRealVisible; }
  void SetRealVisible(bool value);
  bool RealEnabled() const { return FRealEnabled; }
  void SetRealEnabled(bool value);
  // The edit's background when enabled; NoCenterColor until chosen. Takes effect at the
  // next SetRealEnabled(true) or SetupFrame.
  vcl::TColor EnableCenterClr() const { return FEnableCenterClr; }
  void SetEnableCenterClr(vcl::TColor value) { FEnableCenterClr = value; }

  // The frame, nullptr before SetupFrame.
  GsImage* FrameImage() const { return FFrameImage; }

  static constexpr vcl::TColor NoCenterColor = 0x00FF00;

  const wchar_t* ClassName() const override { return L"CImageEditBase"; }

 private:
  void ShowFrame(const vcl::TBitmap& frame, vcl::TColor color);

  GsImage* FFrameImage = nullptr;
  std::unique_ptr<vcl::TBitmap> FEnabledFrame;
  std::unique_ptr<vcl::TBitmap> FDisabledFrame;
  int FRealLeft = 0;
  int FRealTop = 0;
  bool FRealVisible = false;
  bool FRealEnabled = true;
  int FInsetX = 0;
  int FInsetY = 0;
  vcl::TColor FEnableCenterClr = NoCenterColor;
  vcl::TColor FDisabledCenterClr = 0;
};

// The colour of the pixel at the centre of a 32-bit bitmap; 0 for a missing bitmap or
// another format.
vcl::TColor CenterColor(const vcl::TBitmap* bitmap);

}  // namespace k3307
