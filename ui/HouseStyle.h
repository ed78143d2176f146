#pragma once
#include "vcl/Color.h"

namespace k3307 {

// The look the widget factories give every label and button of the wizard pages. Font
// heights are the platform font's Height in pixels, before scaling.
inline constexpr wchar_t HouseFontName[] = L"DFSC Sans Core104";
inline constexpr int LabelFontHeight = 16;
inline constexpr vcl::TColor LabelTextColor = 0xFFFFFF;

inline constexpr int ButtonFontHeight = 20;
inline constexpr vcl::TColor ButtonTextColor = 0x0D0D0D;
inline constexpr int HoveredCaptionOpacity = 160;
inline constexpr int SunkenCaptionOffset = 1;

// Radio buttons keep their own face and an unscaled height.
inline constexpr wchar_t RadioFontName[] = L"Verdana";
inline constexpr int RadioFontHeight = 15;
inline constexpr vcl::TColor RadioTextColor = 0xD2D2D2;

}  // namespace k3307
