/*
 * Builds a temporary program folder file by file, runs the bridge driver from it and gathers what
 * the run left behind. The constructor and the chained copy methods fill the folder first. Run
 * then starts the driver, polls for its message boxes while it lives, and afterwards collects the
 * exit state, the debugger lines and driver.out. A copy that fails is recorded as a test failure
 * but does not stop the case by itself.
 */
#include "tests/bridge/BridgeFolder.h"

#include <gtest/gtest.h>

#include <set>

#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"
#include "tests/support/DebuggedProcess.h"

namespace k3307::test {
namespace {

std::wstring TestsFolder() { return ProgramDirectory(); }

void CopyInto(const std::wstring& from, const std::wstring& to) {
  if (!CopyFileW(from.c_str(), to.c_str(), FALSE))
    ADD_FAILURE() << "cannot copy " << ToAnsi(from) << " (error " << GetLastError() << ")";
}

std::string WindowText(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return ToAnsi(text);
}

struct BoxSearch {
  DWORD ProcessId;
  std::vector<HWND> Found;
};

BOOL CALLBACK CollectBoxOf(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<BoxSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (owner == search.ProcessId && std::wstring(className) == L"#32770" && IsWindowVisible(window))
    search.Found.push_back(window);
  // TRUE keeps the enumeration going, so several boxes of one process are all collected in one
  // pass.
  return TRUE;
}

// Finds the message boxes of one process: top-level dialogs of class #32770.
std::vector<HWND> BoxesOf(DWORD processId) {
  BoxSearch search{processId, {}};
  EnumWindows(CollectBoxOf, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// Splits at line feeds alone, so a carriage return before one stays in the line. A last line
// without a line feed still counts, and a final line feed adds no empty line: "a\nb\n" gives "a"
// and "b".
std::vector<std::string> ReadLines(const std::wstring& path) {
  std::vector<std::string> lines;
  std::string text = ReadFileBytes(path);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> DriverRun::LinesStartingWith(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const auto& line : Lines)
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  return found;
}

bool DriverRun::HasLine(const std::string& line) const {
  for (const auto& each : Lines)
    if (each == line) return true;
  return false;
}

std::string DriverRun::Result(const std::string& prefix) const {
  for (const auto& line : Results)
    if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
  return "(none)";
}

BridgeFolder::BridgeFolder() {
  CopyInto(TestsFolder() + L"\\bridge\\BridgeDriver.exe", File(L"BridgeDriver.exe"));
  Staged(L"BridgeInterface.dll");
}

BridgeFolder& BridgeFolder::Staged(const std::wstring& name) {
  CopyInto(StageDirectory() + L"\\" + name, File(name));
  return *this;
}

BridgeFolder& BridgeFolder::AllLibraries() {
  return Staged(L"BoardWmi.dll").Staged(L"TvInterface.dll").Staged(L"WlanScout.dll").Staged(L"wlanapi.dll");
}

BridgeFolder& BridgeFolder::Fake(const std::wstring& fake, const std::wstring& name) {
  CopyInto(TestsFolder() + L"\\bridge-fakes\\" + fake, File(name));
  return *this;
}

BridgeFolder& BridgeFolder::Write(const std::wstring& name, const std::string& text) {
  WriteFileBytes(File(name), text);
  return *this;
}

DriverRun BridgeFolder::Run(const std::wstring& arguments, DWORD timeoutMs,
                           const std::wstring& workingDirectory) const {
  // A folder can be run more than once; without this, a driver that writes nothing would seem to
  // have the results of the run before.
  DeleteFileW(File(L"driver.out").c_str());
  DriverRun run;
  DebuggedProcess driver(Quoted(File(L"BridgeDriver.exe")) + L" " + arguments,
                         workingDirectory.empty() ? Path() : workingDirectory);
  EXPECT_TRUE(driver.Started());
  std::set<HWND> closed;
  DWORD start = GetTickCount();
  while (!driver.WaitForExit(50)) {
    for (HWND box : BoxesOf(driver.ProcessId())) {
      // A posted close takes effect later, so a following round can meet the same window again.
      // The set keeps each handle to one entry and one answer.
      if (!closed.insert(box).second) continue;
      wchar_t text[1024] = {};
      // The text has to be read before the close is posted, because the box's controls go away
      // with it.
      GetDlgItemTextW(box, 0xFFFF, text, 1024);
      run.Boxes.push_back({WindowText(box), ToAnsi(text)});
      // Posting does not wait for the driver's thread, so this loop keeps its own time limit.
      PostMessageW(box, WM_COMMAND, IDOK, 0);
    }
    // Unsigned subtraction survives the wrap of the tick counter: from 0xFFFFFFF0 to 0x10 it gives
    // 32 ms.
    if (GetTickCount() - start > timeoutMs) {
      ADD_FAILURE() << "the driver did not end";
      driver.Kill();
      break;
    }
  }
  run.Ended = driver.Exited();
  run.ExitCode = driver.ExitCode();
  run.Lines = driver.Lines();
  run.Results = ReadLines(File(L"driver.out"));
  return run;
}

}  // namespace k3307::test
