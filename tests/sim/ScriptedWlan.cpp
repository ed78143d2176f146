/*
 * Puts a scenario text in force by writing it to a temporary file and pointing an environment
 * variable of this process at that file. The staged wlanapi.dll is loaded by full path and answers
 * from it. The counters and LoadedPath only look up a module that is already in the process; they
 * load nothing themselves.
 */
#include "tests/sim/ScriptedWlan.h"

#include <sstream>

#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"

namespace k3307::test {
namespace {

constexpr wchar_t ScenarioVariable[] = L"K3307_WLAN_SCENARIO";

std::optional<std::wstring> Variable(const wchar_t* name) {
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  // The first call counts the terminator and the second does not: for the value abc, size is 4 and
  // this resize trims the string to 3.
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

DWORD CallCounter(const char* name) {
  using Counter = DWORD(WINAPI*)();
  HMODULE service = GetModuleHandleW(L"wlanapi.dll");
  auto counter = service ? Resolve<Counter>(service, name) : nullptr;
  // Not the scripted service: report something no test expects.
  return counter ? counter() : MAXDWORD;
}

}  // namespace

// FDir is declared before FPath, so the folder exists when the path is formed, and the old value
// is saved before the body overwrites it.
WlanScenario::WlanScenario(const std::string& text)
    : FPath(FDir.File(L"scenario.ini")), FPrevious(Variable(ScenarioVariable)) {
  WriteFileBytes(FPath, text);
  SetEnvironmentVariableW(ScenarioVariable, FPath.c_str());
}

WlanScenario::~WlanScenario() {
  // A null value removes the variable, so one that was unset does not come back as an empty one.
  SetEnvironmentVariableW(ScenarioVariable, FPrevious ? FPrevious->c_str() : nullptr);
}

void WlanScenario::Rewrite(const std::string& text) { WriteFileBytes(FPath, text); }

std::vector<std::string> WlanScenario::ConnectRequests() const {
  std::istringstream log(ReadFileBytes(FDir.File(L"wlanapi-connect.log")));
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

HMODULE ScriptedWlanService::Load() {
  return LoadLibraryW((StageDirectory() + L"\\wlanapi.dll").c_str());
}

std::wstring ScriptedWlanService::LoadedPath() {
  HMODULE service = GetModuleHandleW(L"wlanapi.dll");
  if (!service) return {};
  return ModuleFileName(service);
}

DWORD ScriptedWlanService::OpenHandles() { return CallCounter("WlanSimOpenHandles"); }
DWORD ScriptedWlanService::LiveBlocks() { return CallCounter("WlanSimLiveBlocks"); }

HMODULE LoadStagedLibrary(const wchar_t* name) {
  return LoadLibraryExW((StageDirectory() + L"\\" + name).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace k3307::test
