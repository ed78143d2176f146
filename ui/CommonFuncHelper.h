#pragma once
#include <string>

#include "ui/RadioImagePaths.h"
#include "ui/SLinkUIHelper.h"
#include "vcl/Bitmap.h"
#include "vcl/WinControl.h"

namespace k3307 {

class GsImage;
class GsRadioButton;

// The radio-button and image factories. It holds nothing; one serves the program, made
// on first use and never freed.
class CommonFuncHelper {
 public:
  static CommonFuncHelper& GetInstance();

  // A radio button at (left, top) on `parent`, in the group `groupIndex`, with the
  // pictures of `images`, composing with the page picture `background`. `radio` refers
  // to the new button before its pictures load; a picture that cannot be read raises
  // vcl::EFOpenError with the button in place and the pictures before it loaded.
  void CreateRadioButton(vcl::TWinControl* parent, vcl::TBitmap* background, GsRadioButton*& radio, int left,
                         int top, const RadioImagePaths& images, const OptionalText& caption,
                         const OptionalText& hint, int groupIndex);

  // An image at (left, top) on `parent` showing the picture file `path`, sized to it.
  // A picture that cannot be read raises vcl::EFOpenError with the image in place.
  void CreateImage(vcl::TWinControl* parent, GsImage*& image, const std::wstring& path, int left, int top);
};

}  // namespace k3307
