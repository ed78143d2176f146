#pragma once
#include <string_view>

namespace k3307 {

// Asks the WLAN service to join the named network through its saved profile, on every
// interface that sees it. True when the network is already connected (answered at once,
// without a request) or when some interface accepted a request; an accepted request has
// only started the connection.
bool ConnectWithSsid(std::wstring_view ssid);

}  // namespace k3307
