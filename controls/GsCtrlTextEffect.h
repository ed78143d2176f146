#pragma once
#include "effects/TextPainter.h"
#include "vcl/Persistent.h"

namespace k3307 {

// The caption looks of a skinned control: one text painter per state. Changes of the
// contained effects reach the owner with this object as sender.
class GsCtrlTextEffect : public vcl::TPersistent {
 public:
  explicit GsCtrlTextEffect(vcl::TChangeEvent onChange = {}) : FOnChange(std::move(onChange)) {}

  virtual TTextPainter& GetPainter(bool checked, int state) = 0;

  const wchar_t* ClassName() const override { return L"GsCtrlTextEffect"; }

 protected:
  void Changed() {
    if (FOnChange) FOnChange(this);
  }

 private:
  vcl::TChangeEvent FOnChange;
};

}  // namespace k3307
