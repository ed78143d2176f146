#pragma once
#include "vcl/GdiObjects.h"
#include "vcl/WinControl.h"

namespace vcl {

enum TBorderStyle { bsNone, bsSingle };

// The platform's single-line EDIT window. Its text is the window's; Color is the
// background it paints (answered to WM_CTLCOLOREDIT through its parent); PasswordChar,
// when not 0, masks every typed character.
class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  wchar_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(wchar_t value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value);
  // Characters the user can type; 0 for the platform's limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);

  void SelectAll();

  TNotifyEvent OnChange;

  // Editable text; with a PasswordChar protected, and its text never told.
  void GetAccessibleInfo(TAccessibleInfo& info) const override;

  const wchar_t* ClassName() const override { return L"TEdit"; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  HBRUSH CtlColor(HDC dc) override;
  void ColorChanged() override;
  void Dispatch(TMessage& message) override;
  void CommandNotify(WORD code) override;

 private:
  void RecreateWindowStyle();

  wchar_t FPasswordChar = 0;
  TBorderStyle FBorderStyle = bsSingle;
  int FMaxLength = 0;
  bool FReadOnly = false;
  UniqueBrush FBrush;
};

}  // namespace vcl
