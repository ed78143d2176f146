#include "bridge/SoftApInfo.h"

#include <algorithm>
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

// The indexes below `count` whose identifier key the section really holds, ascending. An
// index without one would be compared as "NULL", which names no adapter, so only these
// are worth reading: a corrupted Count cannot keep the caller's thread reading for ever.
std::vector<int> ListedIndexes(const ApHostSettings& settings, int count) {
  std::vector<int> indexes;
  for (const std::wstring& key : settings.KeyNames()) {
    wchar_t* end = nullptr;
    long index = std::wcstol(key.c_str(), &end, 10);
    // Key names match without regard to case, as GetPrivateProfileStringW matches them.
    if (index < 0 || index >= count ||
        _wcsicmp(aphost::AdapterIdentifierKey(static_cast<int>(index)).c_str(), key.c_str()) != 0)
      continue;
    indexes.push_back(static_cast<int>(index));
  }
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  if (indexes.size() < static_cast<std::size_t>(count))
    DebugOut(Format(L"[K3307] ApHost.ini counts %d adapters but lists %u; only the listed ones are compared", count,
                    static_cast<unsigned>(indexes.size())));
  return indexes;
}

std::optional<ListedAdapter> FindListedAdapter(const ApHostSettings& settings,
                                               const std::vector<std::wstring>& collected) {
  int count = settings.ReadInt(aphost::CountKey, 0);
  if (count <= 0) return std::nullopt;
  for (int index : ListedIndexes(settings, count)) {
    std::wstring identifier = settings.Read(aphost::AdapterIdentifierKey(index), Missing);
    if (MatchesAny(identifier, collected))
      return ListedAdapter{index, settings.Read(aphost::AdapterNameKey(index), Missing)};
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
