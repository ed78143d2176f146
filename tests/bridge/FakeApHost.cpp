// A stand-in "ApHost.exe" for the bridge's tests: logs its start and its end, each with its
// process id, to FakeApHost.log, lives [Host] LifeMs of FakeApHost.ini beside it (default 0), and
// for -GetDevices copies ApHost.prepared.ini over ApHost.ini just before it ends.
#include <windows.h>

#include <string>

#include "common/ApHostContract.h"
#include "common/DebugOutput.h"
#include "common/LogFile.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

namespace {

using namespace k3307;

void Log(const std::wstring& folder, const std::string& line) {
  AppendToLog(folder + L"\\FakeApHost.log", line + "\n");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int show) {
  std::wstring folder = ProgramDirectory();
  std::string switchText = ToAnsi(arguments);
  Log(folder, Format("start %s pid=%lu show=%d cwd=", switchText.c_str(), GetCurrentProcessId(), show) +
                  [] {
                    char directory[MAX_PATH] = {};
                    GetCurrentDirectoryA(MAX_PATH, directory);
                    return std::string(directory);
                  }());
  UINT life = GetPrivateProfileIntW(L"Host", L"LifeMs", 0, (folder + L"\\FakeApHost.ini").c_str());
  Sleep(life);
  if (std::wstring(arguments) == aphost::GetDevicesSwitch)
    CopyFileW((folder + L"\\ApHost.prepared.ini").c_str(), (folder + L"\\" + aphost::FileName).c_str(), FALSE);
  Log(folder, Format("end %s pid=%lu", switchText.c_str(), GetCurrentProcessId()));
  return 0;
}
