#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace k3307::test {

// A scenario of the scripted WLAN service (sim/wlanapi/README.md) for the life of the
// object: written to a file of its own and put in force for this process through the
// service's environment variable, which it restores afterwards.
class WlanScenario {
 public:
  explicit WlanScenario(const std::string& text);
  ~WlanScenario();
  WlanScenario(const WlanScenario&) = delete;
  WlanScenario& operator=(const WlanScenario&) = delete;

  const std::wstring& Path() const { return FPath; }
  // Replaces the text; handles opened from now on answer from it.
  void Rewrite(const std::string& text);
  // The lines of the default connect log beside the scenario, one per WlanConnect request.
  std::vector<std::string> ConnectRequests() const;

 private:
  TempDir FDir;
  std::wstring FPath;
  std::optional<std::wstring> FPrevious;
};

// The staged scripted service, loaded into this process by its full path so that every
// later import of wlanapi.dll binds to it rather than to Wine's own.
class ScriptedWlanService {
 public:
  // Null when the staged DLL cannot be loaded.
  static HMODULE Load();
  // Full path of the wlanapi.dll this process uses (empty when none is loaded).
  static std::wstring LoadedPath();
  // What callers have not given back yet.
  static DWORD OpenHandles();
  static DWORD LiveBlocks();
};

// A library of the staged folder loaded as the product loads it beside its program: its
// own folder comes first in the search for its imports.
HMODULE LoadStagedLibrary(const wchar_t* name);

}  // namespace k3307::test
