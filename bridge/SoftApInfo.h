#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "bridge/BridgeState.h"

namespace k3307::bridge {

// Whether an adapter identifier listed by the host names a collected network-configuration
// identifier: the collected one without its opening brace starts with the listed one,
// ignoring case. Only the listed identifier's length is compared, so a missing closing
// brace still matches, and so does an empty listed identifier.
bool IdentifierMatches(const std::wstring& listed, const std::wstring& collected);
bool MatchesAny(const std::wstring& listed, const std::vector<std::wstring>& collected);

// Picks the host's adapter that carries the soft access point (adapter 0 when none
// matches) and records it with the access point's name and password in "ApHost.ini".
// Both texts must be non-null. Returns the result of the last write.
BOOL RecordSoftApInfo(BridgeState& state, const wchar_t* ssid, const wchar_t* key);

}  // namespace k3307::bridge
