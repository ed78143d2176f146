// The push-button factories of SLinkUIHelper: buttons assembled from the slices, with an
// optional icon, and the house style.
#include <windows.h>

#include <memory>

#include "common/DebugOutput.h"
#include "controls/GsButton.h"
#include "ui/ComposeThreeSlice.h"
#include "ui/HouseStyle.h"
#include "ui/PictureFile.h"
#include "ui/PremultipliedAlpha.h"
#include "ui/SLinkUIHelper.h"
#include "vcl/Exceptions.h"

namespace k3307 {
namespace {

constexpr wchar_t IconNotUsed[] = L"[K3307] Button icon not used: %s";

bool IsFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The icon with premultiplied alpha, as the platform's blend takes it; nullptr when there
// is none. An icon file that is there but cannot be read leaves the button without icon
// rather than the page without its button.
std::unique_ptr<vcl::TBitmap> LoadIcon(const std::wstring& path) {
  if (!IsFile(path)) return nullptr;
  auto icon = std::make_unique<vcl::TBitmap>();
  try {
    LoadPicture(path, *icon, PictureDecode::Now);
  } catch (const vcl::EFOpenError& error) {
    DebugOut(Format(IconNotUsed, error.Message().c_str()));
    return nullptr;
  }
  PremultiplyAlpha(*icon);
  return icon;
}

}  // namespace

void SLinkUIHelper::CreateSliceButton(vcl::TWinControl* parent, vcl::TBitmap* background, GsButton*& button,
                                      int left, int top, const OptionalText& caption, const OptionalText& hint,
                                      int width, const std::wstring& iconPath, int iconX, int iconY) {
  std::unique_ptr<vcl::TBitmap> icon = LoadIcon(iconPath);
  std::array<std::unique_ptr<vcl::TBitmap>, SliceStates> states;
  for (int state = 0; state < SliceStates; ++state) {
    states[state] = std::make_unique<vcl::TBitmap>();
    vcl::TBitmap& bitmap = *states[state];
    bitmap.SetPixelFormat(vcl::pf32bit);
    ComposeThreeSlice(true, false, bitmap, ButtonSlice(SliceIndex(state, 0)), ButtonSlice(SliceIndex(state, 1)),
                      ButtonSlice(SliceIndex(state, 2)), width);
    if (!icon) continue;
    // The platform's blend works on premultiplied pixels on both sides.
    PremultiplyAlpha(bitmap);
    AlphaBlend(bitmap.Canvas().Handle(), iconX, iconY, icon->Width(), icon->Height(), icon->Canvas().Handle(), 0, 0,
               icon->Width(), icon->Height(), FIconBlend);
    UnpremultiplyAlpha(bitmap);
  }
  CreateButton(parent, background, button, left, top,
               {states[0].get(), states[1].get(), states[2].get(), states[3].get()}, caption, hint);
  if (!icon) return;
  GsTextMargins& margins = button->TextMargins();
  margins.SetLeft(iconX);
  margins.SetTop(0);
  margins.SetRight(0);
  margins.SetBottom(0);
}

void SLinkUIHelper::CreateButton(vcl::TWinControl* parent, vcl::TBitmap* background, GsButton*& button, int left,
                                 int top, const std::array<vcl::TBitmap*, SliceStates>& states,
                                 const OptionalText& caption, const OptionalText& hint) {
  button = new GsButton(parent);
  button->SetParent(parent);
  button->SetLeft(left);
  button->SetTop(top);
  // Normal, pressed, hovered and disabled are the button's states of the same numbers;
  // focused and active fall back to hovered.
  static_assert(gsRaised == 0 && gsSunken == 1 && gsHovered == 2 && gsDisabled == 3);
  for (int state = 0; state < SliceStates; ++state)
    if (states[state]) button->Appearance().SetBitmap(state, *states[state]);
  StyleButton(background, *button, caption, hint);
}

void SLinkUIHelper::StyleButton(vcl::TBitmap* background, GsButton& button, const OptionalText& caption,
                                const OptionalText& hint) {
  vcl::TBitmap& raised = button.Appearance().Raised();
  button.SetBounds(button.Left(), button.Top(), raised.Width(), raised.Height());
  // The effects below are made from Raised as it is when first read, and Raised follows
  // the button's font: the font comes first.
  button.Font().SetName(HouseFontName);
  button.Font().SetHeight(Scale(ButtonFontHeight));
  button.Font().SetColor(ButtonTextColor);
  button.SetInputBkgnd(background);
  GsButtonOuterGlowTextEffect& effects = button.TextEffect();
  effects.Hovered().Font().SetColor(ButtonTextColor);
  effects.Hovered().Font().SetHeight(Scale(ButtonFontHeight));
  effects.Disabled().Font().SetColor(ButtonTextColor);
  effects.Hovered().SetOpacity(HoveredCaptionOpacity);
  effects.Hovered().SetRadius(0);
  effects.Sunken().Font().SetColor(ButtonTextColor);
  effects.Sunken().SetOffsetX(SunkenCaptionOffset);
  effects.Sunken().SetOffsetY(SunkenCaptionOffset);
  if (caption) button.SetCaption(*caption);
  if (hint) {
    button.SetHint(*hint);
    button.SetShowHint(true);
  }
  button.SetVisible(true);
}

}  // namespace k3307
