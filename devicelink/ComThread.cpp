/*
 * Runs the work on a new thread and carries its exception back, since one leaving a std::thread
 * function would end the process.
 */
#include "devicelink/ComThread.h"

#include <objbase.h>

#include <exception>
#include <thread>

namespace k3307::devicelink {

void ComThread::Run(const std::function<void(HRESULT joined)>& work) {
  std::exception_ptr thrown;
  std::thread worker([&] {
    HRESULT joined = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    try {
      work(joined);
    } catch (...) {
      thrown = std::current_exception();
    }
    // S_FALSE needs this balancing call too; a failed join must not have it.
    if (SUCCEEDED(joined)) CoUninitialize();
  });
  worker.join();
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace k3307::devicelink
