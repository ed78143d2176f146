#pragma once
#include "vcl/GraphicControl.h"

namespace vcl {

// Text on its parent, drawn with DrawTextW. With AutoSize the height follows the text
// (measured wrapped at the label's width when WordWrap is on; otherwise the width follows
// too); an empty caption measures as one line.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  // Without a background of its own the parent shows through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  // '&' marks the next character as an accelerator (shown underlined) unless off.
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);

  // The windowed control on the same parent that this label stands for, such as the edit
  // box beside it: a screen reader names the control by the label's text. Cleared when
  // that control goes.
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* control) { FFocusControl = control; }

  // Static text, named by what it shows.
  void GetAccessibleInfo(TAccessibleInfo& info) const override;

  const wchar_t* ClassName() const override { return L"TLabel"; }

 protected:
  void Paint() override;
  void AdjustSize() override;
  void TextChanged() override;
  void FontChanged() override;
  void BoundsChanged(const RECT& oldBounds) override;

 private:
  UINT TextFlags() const;
  // The rectangle the text needs at the label's width.
  RECT MeasureText();

  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FTransparent = false;
  bool FShowAccelChar = true;
  bool FAdjusting = false;
  TWinControl* FFocusControl = nullptr;
};

}  // namespace vcl
