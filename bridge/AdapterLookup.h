#pragma once
#include <string>
#include <vector>

namespace k3307::bridge {

// The wireless adapter that can carry the soft access point: the first present network
// adapter of PCI vendor 10EC.
struct SoftApAdapter {
  std::wstring Description;
  // Network-configuration identifiers ("{...}") of every driver entry of the network
  // class whose description starts like the adapter's.
  std::vector<std::wstring> Identifiers;
};

// Finds the adapter and writes its description to the debugger output. False when no
// such adapter is present; `adapter` is then untouched. When the network class's driver
// entries cannot be read, the identifiers keep their previous content.
bool LookUpSoftApAdapter(SoftApAdapter& adapter);

// Whether two descriptions name the same product: their first ten characters, ignoring
// case.
bool SameProduct(const std::wstring& driverDescription, const std::wstring& adapterDescription);

}  // namespace k3307::bridge
