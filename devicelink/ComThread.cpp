#include "devicelink/ComThread.h"

#include <objbase.h>

namespace k3307::devicelink {

ComThread::ComThread() : FResult(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}

ComThread::~ComThread() {
  if (SUCCEEDED(FResult)) CoUninitialize();
}

}  // namespace k3307::devicelink
