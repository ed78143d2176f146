/*
 * Runs the program's message loop and keeps the first registered form as the main form. Run and
 * ProcessMessages both pass messages to HandleMessage, which offers key presses to the form's
 * shortcut handler, then to Tab navigation, and dispatches only what neither took. FTerminated
 * stops Run, whether set by Terminate or by a WM_QUIT met in ProcessMessages.
 */
#include "vcl/Application.h"

#include <windows.h>

#include "common/ProgramDirectory.h"
#include "vcl/Form.h"

namespace vcl {
namespace {

std::wstring ProgramTitle() {
  std::wstring name = k3307::ModuleFileName();
  // The folder goes first, so that a dot in a folder name is not taken for the extension:
  // C:\My.Apps\Edit.exe gives Edit.
  auto slash = name.rfind(L'\\');
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  auto dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name;
}

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr), FTitle(ProgramTitle()) {}

TApplication::~TApplication() = default;

void TApplication::Register(TForm* form) {
  bool first = FMainForm == nullptr;
  // Set before DoCreate, so that code run there already finds MainForm.
  if (first) FMainForm = form;
  form->DoCreate();
  if (first) form->HandleNeeded();
}

// The form of the focused window hears of every key press first.
bool TApplication::IsShortCut(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  TWinControl* control = TWinControl::FindControl(message.hwnd);
  TForm* form = control ? GetParentForm(control) : nullptr;
  if (!form || !form->OnShortCut) return false;
  bool handled = false;
  form->OnShortCut(static_cast<WORD>(message.wParam), handled);
  return handled;
}

// Tab and Shift+Tab move the focus between the tab stops of the form, as a dialog does;
// the key never reaches the focused control.
bool TApplication::IsDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
  TWinControl* control = TWinControl::FindControl(message.hwnd);
  TForm* form = control ? GetParentForm(control) : nullptr;
  if (!form) return false;
  // GetKeyState is negative while Shift is down.
  bool forward = GetKeyState(VK_SHIFT) >= 0;
  return form->SelectNext(control == form ? nullptr : control, forward);
}

void TApplication::HandleMessage(MSG& message) {
  // A key taken here is not translated, so it yields no WM_CHAR either.
  if (IsShortCut(message) || IsDialogKey(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // PM_REMOVE has taken WM_QUIT off the queue, so the flag must carry it to Run, whose
      // GetMessageW would otherwise wait on.
      FTerminated = true;
      return;
    }
    HandleMessage(message);
  }
}

void TApplication::Run() {
  if (FMainForm && FShowMainForm) FMainForm->Show();
  MSG message;
  while (!FTerminated && GetMessageW(&message, nullptr, 0, 0) > 0) HandleMessage(message);
  FTerminated = true;
}

void TApplication::Terminate() {
  if (FTerminated) return;
  FTerminated = true;
  PostQuitMessage(0);
}

void TApplication::ShowException(const Exception& error) {
  std::wstring text = error.Message();
  if (!text.empty() && text.back() > L'.') text += L'.';
  HWND owner = FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
  MessageBoxW(owner, text.c_str(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace vcl
