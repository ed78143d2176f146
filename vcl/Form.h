#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "vcl/WinControl.h"

namespace vcl {

using TShortCutEvent = std::function<void(WORD key, bool& handled)>;

// A borderless top-level window titled by its caption, double-buffered on request. Not
// visible until shown. Its graphic children paint into the same back buffer as the form.
// It carries the program's icon (the resource "MAINICON"), if the program has one.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // Borderless: the client area is the whole window.
  void SetClientWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetClientHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

  // The result a button that closes the form leaves behind.
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int value) { FModalResult = value; }

  TNotifyEvent OnCreate;
  // A key pressed anywhere on the form, before the focused control sees it; setting
  // `handled` keeps the key from the control.
  TShortCutEvent OnShortCut;

  void Close();
  // Fires OnCreate; the application calls it once the derived form is fully constructed.
  void DoCreate();

  const wchar_t* ClassName() const override { return L"TForm"; }
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void PaintWindow(HDC dc) override;

 private:
  int FModalResult = 0;
};

// The form a control stands on, or nullptr.
TForm* GetParentForm(TControl* control);

}  // namespace vcl
