#pragma once
#include <windows.h>

#include "wlanscan/WlanNetworkList.h"

namespace k3307::bridge {

inline constexpr wchar_t ScannerLibraryName[] = L"WlanScout.dll";

// The binding to the scanner library, made once per process. Without the library, or
// after one of its entry points was missing, every field is empty and the binding is
// unusable: the Wi-Fi check then reports no connected network.
struct WlanScoutManger {
  HMODULE Module = nullptr;
  TestAddProc TestAdd = nullptr;
  ScanProc Scan = nullptr;
  ConnetWithSSIDProc ConnetWithSSID = nullptr;

  bool Usable() const { return Scan != nullptr; }
};

// Loads "WlanScout.dll" and resolves its entry points, reporting what failed on the
// debugger output and, for a missing entry point, in a message box.
WlanScoutManger MakeWlanScoutManger();

}  // namespace k3307::bridge
