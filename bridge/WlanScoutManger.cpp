#include "bridge/WlanScoutManger.h"

#include <string>

#include "bridge/ProgramLibrary.h"
#include "common/DebugOutput.h"

namespace k3307::bridge {
namespace {

// Reports an entry point the library lacks, then drops the library with everything
// resolved from it, so nothing points into unloaded code.
WlanScoutManger MissingEntryPoint(HMODULE library, const char* name) {
  std::string fault = std::string("GetProc fault:") + name;
  DebugOut(fault + "\n");
  MessageBoxA(nullptr, fault.c_str(), "", MB_OK);
  FreeLibrary(library);
  return {};
}

}  // namespace

WlanScoutManger MakeWlanScoutManger() {
  WlanScoutManger binding;
  binding.Module = LoadProgramLibrary(ScannerLibraryName);
  if (!binding.Module) {
    DebugOut(std::string("WlanScoutManger fault:Can't find WlanScout.dll\n"));
    return {};
  }
  binding.TestAdd = Resolve<TestAddProc>(binding.Module, "TestAdd");
  if (!binding.TestAdd) return MissingEntryPoint(binding.Module, "TestAdd");
  binding.Scan = Resolve<ScanProc>(binding.Module, "Scan");
  if (!binding.Scan) return MissingEntryPoint(binding.Module, "Scan");
  binding.ConnetWithSSID = Resolve<ConnetWithSSIDProc>(binding.Module, "ConnetWithSSID");
  if (!binding.ConnetWithSSID) return MissingEntryPoint(binding.Module, "ConnetWithSSID");
  return binding;
}

}  // namespace k3307::bridge
