/*
 * Holds a font's settings and makes the platform's font object from them lazily. Every real change
 * ends in Changed, which drops the object if face or height differ and then notifies.
 */
#include "vcl/Font.h"

#include <cwchar>

namespace vcl {

void TFont::SetName(const std::wstring& name) {
  if (name == FName) return;
  FName = name;
  Changed(true);
}

void TFont::SetHeight(int height) {
  if (height == FHeight) return;
  FHeight = height;
  Changed(true);
}

void TFont::SetColor(TColor color) {
  if (color == FColor) return;
  FColor = color;
  Changed(false);
}

HFONT TFont::Handle() const {
  if (!FHandle) {
    LOGFONTW font = {};
    font.lfHeight = FHeight;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    // At most 31 characters are copied; the zeroed structure supplies the terminator.
    wcsncpy(font.lfFaceName, FName.c_str(), LF_FACESIZE - 1);
    FHandle.Reset(CreateFontIndirectW(&font));
  }
  return FHandle.Get();
}

void TFont::Assign(const TPersistent* source) {
  const auto* font = dynamic_cast<const TFont*>(source);
  if (!font) return TPersistent::Assign(source);
  if (font == this) return;
  bool newHandle = font->FName != FName || font->FHeight != FHeight;
  FName = font->FName;
  FHeight = font->FHeight;
  FColor = font->FColor;
  // One notice covers all three fields, and comes even when none differed.
  Changed(newHandle);
}

void TFont::Changed(bool newHandle) {
  UniqueFont old;
  // FHandle is already empty when the listener runs, so Handle() makes the new font; the old one
  // dies on return.
  if (newHandle) old = std::move(FHandle);
  if (OnChange) OnChange(this);
}

}  // namespace vcl
