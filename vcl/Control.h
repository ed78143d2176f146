#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "vcl/Accessible.h"
#include "vcl/Color.h"
#include "vcl/Component.h"
#include "vcl/Font.h"

namespace vcl {

class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

// Keys and mouse buttons held during an input event.
using TShiftState = unsigned;
inline constexpr TShiftState ssShift = 0x01;
inline constexpr TShiftState ssAlt = 0x02;
inline constexpr TShiftState ssCtrl = 0x04;
inline constexpr TShiftState ssLeft = 0x08;
inline constexpr TShiftState ssRight = 0x10;
inline constexpr TShiftState ssMiddle = 0x20;
inline constexpr TShiftState ssDouble = 0x40;

// The shift state of a mouse message's key flags (MK_*), and of the keyboard now.
TShiftState MouseShiftState(WPARAM keyFlags);
TShiftState KeyboardShiftState();

// What a control is and how it behaves, as flags.
using TControlStyle = unsigned;
inline constexpr TControlStyle csOpaque = 0x01;        // paints its whole client area itself
inline constexpr TControlStyle csCaptureMouse = 0x02;  // keeps the mouse while a button is held
inline constexpr TControlStyle csClickEvents = 0x04;   // a press and release over it is a Click
inline constexpr TControlStyle csDoubleClicks = 0x08;  // a quick second press is a DblClick

using TMouseEvent = std::function<void(TComponent* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TComponent* sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TComponent* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TComponent* sender, wchar_t& key)>;

// Something with bounds on a parent: a windowed control owns a window of its own
// (TWinControl), a graphic control is painted by its parent (TGraphicControl). State
// lives in fields; a setter stores a change and touches the window only once it exists.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  RECT BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  RECT ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return FWidth; }
  int ClientHeight() const { return FHeight; }
  void SetLeft(int left) { SetBounds(left, FTop, FWidth, FHeight); }
  void SetTop(int top) { SetBounds(FLeft, top, FWidth, FHeight); }
  void SetWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
  void SetHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }
  // With AutoSize on, CanAutoSize may change the size asked for first.
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool enabled);

  // The caption of a windowed control is its window text.
  std::wstring Caption() const { return GetText(); }
  void SetCaption(const std::wstring& caption) { SetText(caption); }
  std::wstring Text() const { return GetText(); }
  void SetText(const std::wstring& text);

  TColor Color() const { return FColor; }
  void SetColor(TColor color);

  // A control with ParentFont takes its parent's font, and every change of it, until its
  // own font is changed.
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font) { FFont.Assign(font); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align) { FAlign = align; }
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool value);

  const std::wstring& Hint() const { return FHint; }
  void SetHint(const std::wstring& hint) { FHint = hint; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value) { FShowHint = value; }

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle style) { FControlStyle = style; }
  // Paints every pixel of its bounds, so nothing under it shows; by default what
  // csOpaque says.
  virtual bool Opaque() const { return (FControlStyle & csOpaque) != 0; }

  // Marks the area for the next paint; Repaint paints it at once.
  virtual void Invalidate();
  virtual void Repaint();

  // The form this control stands on, or nullptr.
  TWinControl* TopLevelParent();

  // A screen reader's name for the control where its caption does not say it, as for a
  // picture that means something; empty: the caption.
  const std::wstring& AccessibleName() const { return FAccessibleName; }
  void SetAccessibleName(const std::wstring& name) { FAccessibleName = name; }
  // What a screen reader is told about the control (vcl/Accessible.h). Here: the name and
  // whether it is shown and enabled, and no role, so that it is not listed.
  virtual void GetAccessibleInfo(TAccessibleInfo& info) const;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The input hooks; each raises its event. TWinControl calls them from its messages.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void Click();
  virtual void DblClick();
  virtual void KeyDown(WORD& key, TShiftState shift);
  virtual void KeyUp(WORD& key, TShiftState shift);
  virtual void KeyPress(wchar_t& key);
  virtual void DoEnter();
  virtual void DoExit();

 protected:
  // The size AutoSize asks for: true with the two arguments changed to it; false lets the
  // size asked for stand.
  virtual bool CanAutoSize(int& newWidth, int& newHeight);
  // Applies AutoSize to the current bounds.
  virtual void AdjustSize();
  // Puts new bounds into effect; the fields already hold them.
  virtual void BoundsChanged(const RECT& oldBounds);
  virtual void VisibleChanged();
  virtual void EnabledChanged() {}
  virtual std::wstring GetText() const { return FCaption; }
  virtual void TextChanged();
  virtual void ColorChanged() { Invalidate(); }
  // Called after every change of Font (its own or taken from the parent).
  virtual void FontChanged();
  // The parent's font changed; a control with ParentFont takes it.
  void ParentFontChanged();

  std::wstring FCaption;

 private:
  friend class TWinControl;
  void FontObjectChanged();

 protected:
  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clBtnFace;
  TFont FFont;
  bool FParentFont = true;
  bool FTakingParentFont = false;
  TAlign FAlign = alNone;
  bool FAutoSize = false;
  std::wstring FHint;
  bool FShowHint = false;
  std::wstring FAccessibleName;
  TControlStyle FControlStyle = csCaptureMouse | csClickEvents | csDoubleClicks;
};

}  // namespace vcl
