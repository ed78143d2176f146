#pragma once
#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/Bitmap.h"
#include "vcl/Label.h"
#include "vcl/WinControl.h"

namespace k3307 {

class GsButton;

// Button slices by state (normal, pressed, hovered, disabled) and part (left, middle,
// right): slice SliceIndex(state, part).
inline constexpr int SliceStates = 4;
inline constexpr int SliceParts = 3;
inline constexpr int ButtonSliceCount = SliceStates * SliceParts;
constexpr int SliceIndex(int state, int part) { return SliceParts * state + part; }

// A text that a factory may be given or not; an empty text given is still given.
using OptionalText = std::optional<std::wstring>;

// Where the page pictures lie, the twelve slices every wizard button is assembled from,
// how an icon goes onto a button, and the label and push-button factories. One helper
// serves the program: made on first use, never freed.
class SLinkUIHelper {
 public:
  // The helper of the running program. A slice that cannot be loaded raises
  // vcl::EFOpenError here; no helper is kept then, so the next call tries again.
  static SLinkUIHelper& GetInstance();

  // The helper of the program folder `programFolder` (with its trailing separator):
  // resources under "<folder>\resource\", slices loaded now.
  explicit SLinkUIHelper(const std::wstring& programFolder);
  SLinkUIHelper(const SLinkUIHelper&) = delete;
  SLinkUIHelper& operator=(const SLinkUIHelper&) = delete;

  // The folder of the page pictures, with its trailing separator.
  const std::wstring& ResourcePath() const { return FResourcePath; }
  // Font heights for the current scale: value x percent / 100, truncated toward zero.
  int Scale(int value) const;
  int ScalePercent() const { return FScalePercent; }
  vcl::TBitmap& ButtonSlice(int index) const { return *FButtonSlices[index]; }
  const BLENDFUNCTION& IconBlend() const { return FIconBlend; }

  // A white, transparent, left-justified, auto-sized label owned and parented by `parent`;
  // the caller places it and gives it its text.
  vcl::TLabel* CreateLabel(vcl::TWinControl* parent);

  // A push button `width` pixels wide assembled from the slices, at (left, top) on
  // `parent`, composing with the page picture `background` (kept by the page). An icon
  // file that exists goes onto every state at (iconX, iconY) and moves the caption's
  // left margin there; a missing one means no icon, and so does one that cannot be read
  // (with a debugger line). `button` refers to the new button before it is styled.
  void CreateSliceButton(vcl::TWinControl* parent, vcl::TBitmap* background, GsButton*& button, int left,
                         int top, const OptionalText& caption, const OptionalText& hint, int width,
                         const std::wstring& iconPath, int iconX, int iconY);

  // A push button from ready bitmaps for the states normal, pressed, hovered and disabled
  // (each copied when given); the normal one sets its size.
  void CreateButton(vcl::TWinControl* parent, vcl::TBitmap* background, GsButton*& button, int left, int top,
                    const std::array<vcl::TBitmap*, SliceStates>& states, const OptionalText& caption,
                    const OptionalText& hint);

  // The house style of a new push button: font, text effects, page picture, texts.
  void StyleButton(vcl::TBitmap* background, GsButton& button, const OptionalText& caption,
                   const OptionalText& hint);

 private:
  void LoadButtonSlices();

  std::vector<std::unique_ptr<vcl::TBitmap>> FButtonSlices;
  std::wstring FResourcePath;
  int FScalePercent = 0;
  BLENDFUNCTION FIconBlend = {};
};

}  // namespace k3307
