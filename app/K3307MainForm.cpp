#include "app/K3307MainForm.h"

#include "app/SingleInstance.h"
#include "common/ConnectionInfoFile.h"
#include "common/ProgramDirectory.h"

TK3307MainForm* K3307MainForm = nullptr;

namespace {

constexpr wchar_t FormName[] = L"K3307MainForm";
constexpr int DesignWidth = 1920;
constexpr int DesignHeight = 1080;

}  // namespace

TK3307MainForm::TK3307MainForm(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName(FormName);
  SetCaption(FormName);
  SetBounds(0, 0, DesignWidth, DesignHeight);
  SetColor(vcl::clBtnFace);
  Font().SetName(L"Tahoma");
  Font().SetHeight(-11);
  Font().SetColor(vcl::clWindowText);
  OnCreate = [this](vcl::TComponent* sender) { FormCreate(sender); };
}

void TK3307MainForm::FormCreate(vcl::TComponent*) {
  SetDoubleBuffered(true);
  WindowProc = [this](vcl::TMessage& message) { MainWndProc(message); };
  FBridge.Bind(k3307::ProgramDirectory());
  auto file = k3307::ConnectionInfoFile::InProgramDirectory();
  file.Read(k3307::connectinfo::MainSection, k3307::connectinfo::StatusKey);
}

void TK3307MainForm::MainWndProc(vcl::TMessage& message) {
  if (message.Msg == k3307::RequestMessage && k3307::RequestMessage != 0) {
    HandleRequest(message.WParam);
    message.Result = 0;
    return;
  }
  WndProc(message);
}

void TK3307MainForm::HandleRequest(WPARAM code) {
  switch (code) {
    case k3307::RequestQuit:
      // Ends at once: nothing is unloaded or written on the way out.
      ExitProcess(0);
    case k3307::RequestPasswordStep:
      Show();
      break;
    default:
      break;
  }
}
