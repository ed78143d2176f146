#pragma once
#include <string>
#include <vector>

namespace k3307::standin {

struct ListedAdapter {
  std::wstring DisplayName;
  // The network-configuration identifier without its opening brace.
  std::wstring Identifier;
};

// The PC's network adapters, loopback left out, in the platform's order.
std::vector<ListedAdapter> ListAdapters();

// Writes the list into [Info] of the settings file: Count, then for each index i the keys
// "i" (display name) and "i-ID" (identifier). False when a write failed.
bool WriteAdapterList(const std::wstring& settingsPath, const std::vector<ListedAdapter>& adapters);

}  // namespace k3307::standin
