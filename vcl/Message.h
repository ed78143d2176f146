#pragma once
#include <windows.h>

#include <functional>

namespace vcl {

// One window message as a control's window procedure sees it; Result goes back to the
// platform.
struct TMessage {
  UINT Msg;
  WPARAM WParam;
  LPARAM LParam;
  LRESULT Result;
};

using TWndMethod = std::function<void(TMessage& message)>;

}  // namespace vcl
