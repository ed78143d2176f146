#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "vcl/Color.h"
#include "vcl/Component.h"
#include "vcl/Font.h"

namespace vcl {

// One window message as the form's window procedure sees it; Result goes back to the
// platform.
struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

using TWndMethod = std::function<void(TMessage& message)>;

// A borderless top-level window titled by its caption. The window is made on first need
// and then takes the caption, bounds and visibility held in the fields until then.
class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::wstring& Caption() const { return FCaption; }
  void SetCaption(const std::wstring& caption);

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetBounds(int left, int top, int width, int height);
  // Borderless: the client area is the whole window.
  int ClientWidth() const { return FWidth; }
  int ClientHeight() const { return FHeight; }
  void SetClientWidth(int width) { SetBounds(FLeft, FTop, width, FHeight); }
  void SetClientHeight(int height) { SetBounds(FLeft, FTop, FWidth, height); }

  TColor Color() const { return FColor; }
  void SetColor(TColor color);

  // The font that the form's controls take unless they set their own.
  TFont& Font() { return FFont; }

  bool DoubleBuffered() const { return FDoubleBuffered; }
  void SetDoubleBuffered(bool value) { FDoubleBuffered = value; }

  // Replaceable window procedure; WndProc is the form's own and the default.
  TWndMethod WindowProc;
  virtual void WndProc(TMessage& message);

  TNotifyEvent OnCreate;

  HWND Handle();
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded() { Handle(); }

  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void Close();

  void Invalidate();

  // Fires OnCreate; the application calls it once the derived form is fully constructed.
  void DoCreate();

 protected:
  // The platform's window class name: the form's class name, as the framework does.
  virtual const wchar_t* ClassName() const { return L"TForm"; }
  // Paints the client area into `dc` (a memory DC when double-buffered).
  virtual void PaintWindow(HDC dc);

 private:
  static LRESULT CALLBACK StandardWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void CreateHandle();
  void DestroyHandle();
  void WMPaint();

  HWND FHandle = nullptr;
  std::wstring FCaption;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 320;
  int FHeight = 240;
  TColor FColor = clBtnFace;
  TFont FFont;
  bool FDoubleBuffered = false;
  bool FVisible = false;
};

}  // namespace vcl
