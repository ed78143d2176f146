/*
 * Starts a child process as its debugger and turns its debug events into state a test can query.
 * The constructor starts a thread that runs Run and then Loop, and returns once the launch has
 * succeeded or failed. Loop records output lines and the exit code under FLock and signals
 * FChanged, on which WaitForExit and WaitForLine sleep. The destructor ends a child that still
 * runs and joins the thread, so the thread never outlives the members it uses.
 */
#include "tests/support/DebuggedProcess.h"

#include "common/TextConversion.h"

namespace k3307::test {

std::wstring Quoted(const std::wstring& path) { return L"\"" + path + L"\""; }

DebuggedProcess::DebuggedProcess(std::wstring commandLine, std::wstring directory) {
  FThread = std::thread(&DebuggedProcess::Run, this, std::move(commandLine), std::move(directory));
  std::unique_lock<std::mutex> hold(FLock);
  // FStarted and FProcessId are set before FLaunched is seen here and do not change later, which
  // is why Started() and ProcessId() read them without the lock.
  FChanged.wait(hold, [this] { return FLaunched; });
}

DebuggedProcess::~DebuggedProcess() {
  if (!WaitForExit(0)) Kill();
  if (FThread.joinable()) FThread.join();
}

void DebuggedProcess::Run(std::wstring commandLine, std::wstring directory) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  // CreateProcessW may write to its command line, so it gets the buffer of this function's own
  // copy.
  BOOL ok = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                           DEBUG_ONLY_THIS_PROCESS, nullptr,
                           directory.empty() ? nullptr : directory.c_str(), &startup, &info);
  {
    std::lock_guard<std::mutex> hold(FLock);
    FLaunched = true;
    FStarted = ok != FALSE;
    if (ok) {
      FProcess.reset(info.hProcess);
      FProcessId = info.dwProcessId;
    } else {
      // A failed launch counts as an exit, so later waits return at once instead of running to
      // their timeout; FExitCode stays STILL_ACTIVE.
      FExited = true;
    }
  }
  FChanged.notify_all();
  if (!ok) return;
  UniqueHandle{info.hThread};  // the thread is not needed, only the process
  Loop();
}

void DebuggedProcess::Loop() {
  for (;;) {
    DEBUG_EVENT event = {};
    if (!WaitForDebugEvent(&event, INFINITE)) return;
    DWORD continueStatus = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        OwnHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        OwnHandle(event.u.LoadDll.hFile);
        break;
      case EXCEPTION_DEBUG_EVENT:
        // Let the debuggee handle its own exceptions; only the initial breakpoint is ours.
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
          continueStatus = DBG_EXCEPTION_NOT_HANDLED;
        break;
      case OUTPUT_DEBUG_STRING_EVENT: {
        const OUTPUT_DEBUG_STRING_INFO& text = event.u.DebugString;
        std::string bytes(text.nDebugStringLength, '\0');
        SIZE_T read = 0;
        ReadProcessMemory(FProcess.get(), text.lpDebugStringData, bytes.data(), bytes.size(), &read);
        // Cut to the count really copied: if nothing could be read, an empty line is stored.
        bytes.resize(read);
        if (text.fUnicode) {
          std::wstring wide(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
          bytes = ToAnsi(wide);
        }
        while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
        {
          std::lock_guard<std::mutex> hold(FLock);
          FLines.push_back(std::move(bytes));
        }
        FChanged.notify_all();
        break;
      }
      case EXIT_PROCESS_DEBUG_EVENT: {
        {
          std::lock_guard<std::mutex> hold(FLock);
          FExited = true;
          FExitCode = event.u.ExitProcess.dwExitCode;
        }
        FChanged.notify_all();
        // The return skips the continue call below the switch, so the exit event is continued
        // here; until then the child cannot finish ending.
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, DBG_CONTINUE);
        return;
      }
      default:
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus);
  }
}

bool DebuggedProcess::WaitForExit(DWORD milliseconds) {
  std::unique_lock<std::mutex> hold(FLock);
  return FChanged.wait_for(hold, std::chrono::milliseconds(milliseconds), [this] { return FExited; });
}

bool DebuggedProcess::Exited() const {
  std::lock_guard<std::mutex> hold(FLock);
  return FExited;
}

DWORD DebuggedProcess::ExitCode() const {
  std::lock_guard<std::mutex> hold(FLock);
  return FExitCode;
}

std::vector<std::string> DebuggedProcess::Lines() const {
  std::lock_guard<std::mutex> hold(FLock);
  return FLines;
}

std::string DebuggedProcess::Text() const {
  std::string all;
  for (const auto& line : Lines()) all += line;
  return all;
}

bool DebuggedProcess::WaitForLine(const std::string& fragment, DWORD milliseconds) {
  // Reads FLines without locking, so it may run only while `hold` owns FLock.
  auto seen = [&] {
    for (const auto& line : FLines)
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  };
  std::unique_lock<std::mutex> hold(FLock);
  FChanged.wait_for(hold, std::chrono::milliseconds(milliseconds), [&] { return seen() || FExited; });
  // The wait also ends when the child exits, so the result comes from the lines, not from the
  // wait. Lines that arrived before the call count too.
  return seen();
}

bool DebuggedProcess::WaitForIdle(DWORD milliseconds) {
  HANDLE process = nullptr;
  {
    std::lock_guard<std::mutex> hold(FLock);
    if (FExited) return false;
    process = FProcess.get();
  }
  return WaitForInputIdle(process, milliseconds) == 0;
}

void DebuggedProcess::Kill() {
  HANDLE process = nullptr;
  {
    std::lock_guard<std::mutex> hold(FLock);
    if (FExited) return;
    process = FProcess.get();
  }
  if (process) TerminateProcess(process, 1);
  // TerminateProcess only starts the ending; the wait lets the loop thread receive the exit event
  // and set FExited.
  WaitForExit(10000);
}

}  // namespace k3307::test
