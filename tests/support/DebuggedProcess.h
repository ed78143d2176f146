#pragma once
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/UniqueHandle.h"

namespace k3307::test {

// A child process run under a small debugger loop, so the test sees its debugger-output
// lines. The loop runs on a thread of its own (the thread that starts a debuggee must be
// the one that waits for its events), so the test can act while the child runs.
class DebuggedProcess {
 public:
  // commandLine is passed as is; the program runs in `directory` when given.
  explicit DebuggedProcess(std::wstring commandLine, std::wstring directory = L"");
  ~DebuggedProcess();
  DebuggedProcess(const DebuggedProcess&) = delete;
  DebuggedProcess& operator=(const DebuggedProcess&) = delete;

  bool Started() const { return FStarted; }
  // Waits for the process to end; false on timeout.
  bool WaitForExit(DWORD milliseconds);
  bool Exited() const;
  DWORD ExitCode() const;
  DWORD ProcessId() const { return FProcessId; }

  std::vector<std::string> Lines() const;
  std::string Text() const;
  // Waits until a line containing `fragment` has arrived; false on timeout.
  bool WaitForLine(const std::string& fragment, DWORD milliseconds);

  // Waits until the child's message loop waits for input (its start-up is done).
  bool WaitForIdle(DWORD milliseconds);

  // Ends a process that outlived its test.
  void Kill();

 private:
  void Run(std::wstring commandLine, std::wstring directory);
  void Loop();

  std::thread FThread;
  mutable std::mutex FLock;
  std::condition_variable FChanged;
  bool FStarted = false;
  bool FLaunched = false;
  bool FExited = false;
  DWORD FExitCode = STILL_ACTIVE;
  DWORD FProcessId = 0;
  UniqueHandle FProcess;
  std::vector<std::string> FLines;
};

// Quotes a path for a command line.
std::wstring Quoted(const std::wstring& path);

}  // namespace k3307::test
