#include "vcl/Application.h"

#include <windows.h>

#include "common/ProgramDirectory.h"
#include "vcl/Form.h"

namespace vcl {
namespace {

std::wstring ProgramTitle() {
  std::wstring name = k3307::ModuleFileName();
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
  if (first) FMainForm = form;
  form->DoCreate();
  if (first) form->HandleNeeded();
}

void TApplication::Run() {
  if (FMainForm && FShowMainForm) FMainForm->Show();
  MSG message;
  while (!FTerminated && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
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
