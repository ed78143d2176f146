#include "bridge/SoftApInfo.h"

#include <cwchar>
#include <optional>

#include "bridge/ApHostSettings.h"
#include "common/ApHostContract.h"
#include "common/DebugOutput.h"

namespace k3307::bridge {
namespace {

struct ListedAdapter {
  int Index;
  std::wstring Name;
};

constexpr wchar_t Missing[] = L"NULL";

std::optional<ListedAdapter> FindListedAdapter(const ApHostSettings& settings,
                                               const std::vector<std::wstring>& collected) {
  int count = settings.ReadInt(aphost::CountKey, 0);
  for (int index = 0; index < count; ++index) {
    std::wstring name = settings.Read(aphost::AdapterNameKey(index), Missing);
    std::wstring identifier = settings.Read(aphost::AdapterIdentifierKey(index), Missing);
    if (MatchesAny(identifier, collected)) return ListedAdapter{index, name};
  }
  return std::nullopt;
}

}  // namespace

bool IdentifierMatches(const std::wstring& listed, const std::wstring& collected) {
  // The collected identifier is written in braces, the host lists it without the opening one.
  std::wstring unbraced = collected.empty() ? collected : collected.substr(1);
  return _wcsnicmp(unbraced.c_str(), listed.c_str(), listed.size()) == 0;
}

bool MatchesAny(const std::wstring& listed, const std::vector<std::wstring>& collected) {
  for (const auto& identifier : collected)
    if (IdentifierMatches(listed, identifier)) return true;
  return false;
}

BOOL RecordSoftApInfo(BridgeState& state, const wchar_t* ssid, const wchar_t* key) {
  ApHostSettings settings(state.ProgramFolder());
  std::optional<ListedAdapter> chosen;
  if (LookUpSoftApAdapter(state.Adapter)) chosen = FindListedAdapter(settings, state.Adapter.Identifiers);
  if (!chosen) chosen = ListedAdapter{0, settings.Read(aphost::AdapterNameKey(0), Missing)};

  settings.Write(aphost::IndexKey, Format(L"%d", chosen->Index));
  settings.Write(aphost::IndexNameKey, chosen->Name);
  settings.Write(aphost::SsidKey, ssid);
  return settings.Write(aphost::PasswordKey, key);
}

}  // namespace k3307::bridge
