#pragma once
#include <windows.h>

#include <string>

#include "vcl/Component.h"
#include "vcl/Exceptions.h"

namespace vcl {

class TForm;

// The application object: creates the forms, runs the one message loop of the process
// and shows exceptions that reach it.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  void Initialize() {}

  bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
  void SetMainFormOnTaskBar(bool value) { FMainFormOnTaskBar = value; }
  bool ShowMainForm() const { return FShowMainForm; }
  void SetShowMainForm(bool value) { FShowMainForm = value; }
  // The title of the exception display; by default the program's file name.
  const std::wstring& Title() const { return FTitle; }
  void SetTitle(const std::wstring& title) { FTitle = title; }

  TForm* MainForm() const { return FMainForm; }

  // Creates a form owned by the application, stores it in `reference` before its OnCreate
  // runs, and makes the first form the main form (whose window exists from then on).
  template <typename Form>
  void CreateForm(Form*& reference) {
    reference = new Form(this);
    Register(reference);
  }

  // Shows the main form unless ShowMainForm is off, then dispatches messages until
  // Terminate.
  void Run();
  // Dispatches every message waiting now and returns.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The standard exception display: a message box with the exception's message.
  void ShowException(const Exception& error);

 private:
  void Register(TForm* form);
  bool IsShortCut(const MSG& message);
  bool IsDialogKey(const MSG& message);
  void HandleMessage(MSG& message);

  TForm* FMainForm = nullptr;
  bool FMainFormOnTaskBar = false;
  bool FShowMainForm = true;
  bool FTerminated = false;
  std::wstring FTitle;
};

extern TApplication* Application;

}  // namespace vcl
