#pragma once
#include "app/BridgeBinding.h"
#include "vcl/Form.h"

// The wizard's only window. Its title is the instance marker that a second start looks
// for, so it exists from creation on, shown or hidden.
class TK3307MainForm : public vcl::TForm {
 public:
  explicit TK3307MainForm(vcl::TComponent* owner);

 protected:
  const wchar_t* ClassName() const override { return L"TK3307MainForm"; }

 private:
  void FormCreate(vcl::TComponent* sender);
  void MainWndProc(vcl::TMessage& message);
  void HandleRequest(WPARAM code);

  BridgeBinding FBridge;
};

extern TK3307MainForm* K3307MainForm;
