#include "bridge/WlanScoutManger.h"

#include <string>

#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"
#include "common/UniqueHandle.h"

namespace k3307::bridge {
namespace {

// Reports an entry point the library lacks; the caller then drops the library with
// everything resolved from it, so nothing points into unloaded code.
WlanScoutManger MissingEntryPoint(const char* name) {
  std::string fault = std::string("GetProc fault:") + name;
  DebugOut(fault + "\n");
  MessageBoxA(nullptr, fault.c_str(), "", MB_OK);
  return {};
}

}  // namespace

WlanScoutManger MakeWlanScoutManger() {
  UniqueLibrary library(LoadProgramLibrary(ScannerLibraryName));
  if (!library) {
    DebugOut(std::string("WlanScoutManger fault:Can't find WlanScout.dll\n"));
    return {};
  }
  WlanScoutManger binding;
  binding.TestAdd = Resolve<TestAddProc>(library.get(), "TestAdd");
  if (!binding.TestAdd) return MissingEntryPoint("TestAdd");
  binding.Scan = Resolve<ScanProc>(library.get(), "Scan");
  if (!binding.Scan) return MissingEntryPoint("Scan");
  binding.ConnetWithSSID = Resolve<ConnetWithSSIDProc>(library.get(), "ConnetWithSSID");
  if (!binding.ConnetWithSSID) return MissingEntryPoint("ConnetWithSSID");
  binding.Module = library.release();
  return binding;
}

}  // namespace k3307::bridge
