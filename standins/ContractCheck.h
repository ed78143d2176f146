#pragma once
#include <windows.h>

#include <atomic>
#include <string>

// How a stand-in of a device maker's component meets a call that breaks the component's
// contract: it reports the breach and fails the call, where the real component might
// crash or answer wrong only now and then. So a test run shows every breach, and a clean
// run shows none.

namespace k3307::standin {

// One debugger line: "[COMPONENT] contract breach: WHAT".
void ReportBreach(const char* component, const std::string& what);

// The thread a component that takes no lock is bound to: the thread of its first call.
class BoundThread {
 public:
  explicit BoundThread(const char* component) : FComponent(component) {}

  // true on the bound thread (binding it on the first call); otherwise reports the breach
  // and gives false.
  bool Check(const char* call);

 private:
  const char* FComponent;
  std::atomic<DWORD> FThread{0};
};

}  // namespace k3307::standin
