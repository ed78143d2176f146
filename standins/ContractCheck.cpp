/*
 * Reports broken calling rules to the debugger and ties a component to its first calling thread.
 */
#include "standins/ContractCheck.h"

#include "common/DebugOutput.h"

namespace k3307::standin {

void ReportBreach(const char* component, const std::string& what) {
  DebugOut(Format("[%s] contract breach: %s\n", component, what.c_str()));
}

bool BoundThread::Check(const char* call) {
  DWORD self = GetCurrentThreadId();
  DWORD bound = 0;
  // A failed exchange puts the bound thread's id into `bound`, so the second test recognises later
  // calls from that thread.
  if (FThread.compare_exchange_strong(bound, self) || bound == self) return true;
  ReportBreach(FComponent, Format("%s called on thread %lu; the library belongs to thread %lu, its first caller", call,
                                  static_cast<unsigned long>(self), static_cast<unsigned long>(bound)));
  return false;
}

}  // namespace k3307::standin
