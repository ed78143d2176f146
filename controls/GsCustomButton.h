#pragma once
#include <memory>

#include "controls/GsCustomControl.h"
#include "controls/GsTextMargins.h"
#include "effects/TextPainter.h"
#include "vcl/Bitmap.h"

namespace k3307 {

// A skinned button's caption layout and paint pipeline: the state bitmap is composed over
// the part of the page background under the button, the caption drawn on it by the
// state's text painter, and the result drawn on the control at (0, 0). The control paints
// its whole client area (csOpaque) and sizes itself to its bitmaps (AutoSize).
class GsCustomButton : public GsCustomControl {
 public:
  explicit GsCustomButton(vcl::TComponent* owner);
  ~GsCustomButton() override;

  bool WordWrap() const { return FWordWrap; }
  virtual void SetWordWrap(bool value);
  vcl::TAlignment Alignment() const { return FAlignment; }
  virtual void SetAlignment(vcl::TAlignment value);
  vcl::TTextLayout Layout() const { return FLayout; }
  virtual void SetLayout(vcl::TTextLayout value);
  GsTextMargins& TextMargins() const { return *FTextMargins; }

  // A different background repaints at once; the same one does nothing.
  void SetInputBkgnd(vcl::TBitmap* background);

  // The size of the Raised bitmap.
  virtual void GetNaturalSize(int& width, int& height) = 0;
  // The caption drawn into `bitmap` with the painter of `state`.
  virtual void DrawCaption(vcl::TBitmap& bitmap, int state);
  virtual TTextPainter& GetTextPainter(int state) = 0;
  // The appearance index of the bitmap a paint would show now (after fall-back).
  virtual int IndexToPaint() = 0;

  // The client rectangle less the text margins.
  RECT GetTextRect() const;
  // The text-drawing format of Alignment, Layout and WordWrap; a single line is always
  // centred vertically.
  UINT GetTextFlags() const;

  const wchar_t* ClassName() const override { return L"GsCustomButton"; }

 protected:
  // Blends `state` (when 32-bit) over the page background under the button, draws the
  // caption on the result with the painter of `index` and puts it on the canvas. `state`
  // itself is left as it is.
  void ComposeAndDraw(vcl::TBitmap& state, int index);
  // The owner callback of the appearance: index 0 resizes the button to its natural
  // size; a change of the bitmap painted last, or of the one the button would paint now,
  // repaints, unless the button is loading.
  void AppearanceChanged(vcl::TPersistent* sender, int index);
  // The auto-size rule of both buttons: the natural size, or false when already so.
  bool NaturalAutoSize(int& newWidth, int& newHeight);

 private:
  bool FWordWrap = false;
  vcl::TAlignment FAlignment = vcl::taCenter;
  vcl::TTextLayout FLayout = vcl::tlCenter;
  std::unique_ptr<GsTextMargins> FTextMargins;
  std::unique_ptr<vcl::TBitmap> FComposed;

  vcl::TBitmap& ComposeOverBackground(const vcl::TBitmap& state);
};

// The state rule both skinned buttons paint by: Disabled, then Focused or Active, then
// Sunken for a held key, then Sunken or Hovered for the pointer, else Raised.
int ButtonState(bool enabled, bool focused, bool mouseInside, bool mousePressed, bool keyPressed);

}  // namespace k3307
