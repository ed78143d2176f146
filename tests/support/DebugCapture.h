#pragma once
#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace k3307::test {

// Collects this process's debugger-output lines while it lives: the platform raises
// DBG_PRINTEXCEPTION_C (DBG_PRINTEXCEPTION_WIDE_C) for every OutputDebugString, which a vectored handler sees.
// Wide lines are kept in the ANSI code page, as a debugger receives them.
class DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::vector<std::string> Lines() const;
  // All lines joined, for substring checks.
  std::string Text() const;
  void Clear();

 private:
  static LONG CALLBACK Handler(EXCEPTION_POINTERS* info);
  void Add(std::string line);

  PVOID FHandler = nullptr;
  mutable std::mutex FLock;
  std::vector<std::string> FLines;
};

}  // namespace k3307::test
