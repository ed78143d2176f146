/*
 * Builds radio buttons and images on a given parent and loads their pictures from files. Each
 * factory stores the new control in the caller's pointer and gives it a parent before any picture
 * loads. Size follows from the pictures: the radio button is measured after loading, and the image
 * sizes itself.
 */
#include "ui/CommonFuncHelper.h"

#include "controls/GsImage.h"
#include "controls/GsRadioButton.h"
#include "ui/HouseStyle.h"
#include "ui/PictureFile.h"

namespace k3307 {
namespace {

// An empty path means no picture for that state and leaves the bitmap as it was; only a path that
// is given can raise an error.
void LoadIfGiven(const std::wstring& path, vcl::TBitmap& bitmap) {
  if (!path.empty()) LoadPicture(path, bitmap, PictureDecode::Now);
}

}  // namespace

CommonFuncHelper& CommonFuncHelper::GetInstance() {
  // Held by pointer so that no destructor runs at exit and the reference stays good during static
  // destruction.
  static CommonFuncHelper* instance = new CommonFuncHelper;
  return *instance;
}

void CommonFuncHelper::CreateRadioButton(vcl::TWinControl* parent, vcl::TBitmap* background, GsRadioButton*& radio,
                                         int left, int top, const RadioImagePaths& images,
                                         const OptionalText& caption, const OptionalText& hint, int groupIndex) {
  radio = new GsRadioButton(parent);
  radio->SetParent(parent);
  radio->SetLeft(left);
  radio->SetTop(top);
  GsButtonAppearance& unchecked = radio->Appearance().Unchecked();
  GsButtonAppearance& checked = radio->Appearance().Checked();
  // Pressed looks like hovered, checked or not.
  LoadIfGiven(images.uncheckedNormal, unchecked.Raised());
  // Each hover file is loaded twice because the hovered and pressed states have separate bitmaps.
  LoadIfGiven(images.uncheckedHover, unchecked.Hovered());
  LoadIfGiven(images.uncheckedHover, unchecked.Sunken());
  LoadIfGiven(images.checkedNormal, checked.Raised());
  LoadIfGiven(images.checkedHover, checked.Hovered());
  LoadIfGiven(images.checkedHover, checked.Sunken());
  LoadIfGiven(images.uncheckedDisabled, unchecked.Disabled());
  LoadIfGiven(images.checkedDisabled, checked.Disabled());
  // The unchecked normal picture alone decides the size, so this has to follow its loading.
  radio->SetBounds(left, top, unchecked.Raised().Width(), unchecked.Raised().Height());
  radio->SetGroupIndex(groupIndex);
  radio->SetInputBkgnd(background);
  radio->Font().SetColor(RadioTextColor);
  radio->Font().SetHeight(RadioFontHeight);
  radio->Font().SetName(RadioFontName);
  if (caption) radio->SetCaption(*caption);
  if (hint) {
    radio->SetHint(*hint);
    radio->SetShowHint(true);
  }
  radio->SetVisible(true);
}

void CommonFuncHelper::CreateImage(vcl::TWinControl* parent, GsImage*& image, const std::wstring& path, int left,
                                   int top) {
  image = new GsImage(parent);
  image->SetParent(parent);
  image->SetLeft(left);
  image->SetTop(top);
  // Has to be on before the picture loads, since the picture's change is what triggers the sizing.
  image->SetAutoSize(true);
  // The picture's change sizes the image to it. Images are the page pictures: decoded
  // when first painted.
  LoadPicture(path, image->Picture().Bitmap(), PictureDecode::AtFirstUse);
}

}  // namespace k3307
