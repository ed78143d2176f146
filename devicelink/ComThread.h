#pragma once
#include <windows.h>

#include <functional>

namespace k3307::devicelink {

// A thread of its own in the multithreaded apartment for one export's COM work (WMI and
// the portable devices), whichever apartment the caller's thread lives in. The wizard's
// user-interface thread is a single-threaded apartment, for its windows and the screen
// readers that ask them: work done in it would have that apartment's modal loop hand the
// thread window messages and readers' calls while a device or WMI call is out, and so
// re-enter the form in the middle of an export. The caller waits without handling
// messages, as it did when the work ran on its own thread.
class ComThread {
 public:
  // Runs `work` on the thread, with the result of joining the apartment, and waits for
  // it; what the work throws is thrown again here.
  static void Run(const std::function<void(HRESULT joined)>& work);
};

}  // namespace k3307::devicelink
