/*
 * Maps a WLAN authentication algorithm number to a fixed wide-character name through a single
 * switch; every result is a string literal, so callers never free it and may keep the pointer.
 */
#include "wlanscan/AuthAlgorithmName.h"

#include <wlanapi.h>

namespace k3307 {

const wchar_t* AuthAlgorithmName(DWORD algorithm) {
  switch (algorithm) {
    case DOT11_AUTH_ALGO_80211_OPEN: return L"80211_OPEN";
    case DOT11_AUTH_ALGO_80211_SHARED_KEY: return L"80211_SHARED_KEY";
    case DOT11_AUTH_ALGO_WPA: return L"WPA";
    case DOT11_AUTH_ALGO_WPA_PSK: return L"WPA_PSK";
    case DOT11_AUTH_ALGO_WPA_NONE: return L"WPA_NONE";
    case DOT11_AUTH_ALGO_RSNA: return L"RSNA";
    case DOT11_AUTH_ALGO_RSNA_PSK: return L"RSNA_PSK";
    case DOT11_AUTH_ALGO_IHV_START: return L"IHV_START";
    case DOT11_AUTH_ALGO_IHV_END: return L"IHV_END";
    default: return L"UNKNOW";
  }
}

}  // namespace k3307
