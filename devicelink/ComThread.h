#pragma once
#include <windows.h>

namespace k3307::devicelink {

// COM started on the calling thread in the multithreaded model for the length of one
// export call. Every successful start (also "already started") is paired with an end, so
// repeated calls never leave the thread's COM count raised.
class ComThread {
 public:
  ComThread();
  ~ComThread();
  ComThread(const ComThread&) = delete;
  ComThread& operator=(const ComThread&) = delete;

  HRESULT Result() const { return FResult; }

 private:
  HRESULT FResult;
};

}  // namespace k3307::devicelink
