/*
 * Runs a WLAN hosted network in one process and lets another process end it. The two meet through
 * a named mutex, held for as long as the network is up, and a named event that asks its holder to
 * stop. RunAccessPoint first takes the mutex, if need be from an earlier host, then configures and
 * starts the network and sleeps on the event. StopAccessPoint sets that event and waits for the
 * mutex, whose release shows that the network is down. Requests must have passed Usable before
 * they are run.
 */
#include "standins/ApHost/HostedNetwork.h"

#include <windows.h>

#include <cstring>
#include <optional>

#include "common/ApHostContract.h"
#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"
#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "standins/ApHost/HostLog.h"
#include "standins/ApHost/HostedNetworkApi.h"

namespace k3307::standin {
namespace {

// One access point at a time: the host running it holds the mutex and ends when the stop
// event is set.
constexpr wchar_t RunningMutexName[] = L"Local\\K3307 ApHost running";
constexpr wchar_t StopEventName[] = L"Local\\K3307 ApHost stop";
// How long a new host or a stop request waits for the running host to let go of the mutex.
constexpr DWORD HandOverMs = 10000;
constexpr DWORD MaxPeers = 8;
constexpr std::size_t MaxSsidOctets = 32;
constexpr std::size_t MinPassphrase = 8;
constexpr std::size_t MaxPassphrase = 63;
constexpr DWORD WlanClientVersion = 2;

struct WlanCalls {
  WlanOpenHandleProc Open = nullptr;
  WlanCloseHandleProc Close = nullptr;
  WlanHostedNetworkSetPropertyProc SetProperty = nullptr;
  WlanHostedNetworkSetSecondaryKeyProc SetSecondaryKey = nullptr;
  WlanHostedNetworkUsingProc StartUsing = nullptr;
  WlanHostedNetworkUsingProc StopUsing = nullptr;
};

// Proc is deduced from the slot, so each name is bound to the function type of the member that
// receives it.
template <typename Proc>
bool ResolveCall(HMODULE library, const char* name, Proc& slot) {
  slot = Resolve<Proc>(library, name);
  if (!slot) HostLog(Format(L"-StartSoftAP: wlanapi.dll has no %hs", name));
  return slot != nullptr;
}

// Some WLAN services lack the hosted-network calls entirely: resolve each by name.
std::optional<WlanCalls> LoadWlanCalls() {
  HMODULE library = LoadProgramLibrary(L"wlanapi.dll");
  if (!library) {
    HostLog(Format(L"-StartSoftAP: wlanapi.dll cannot be loaded: %lu", GetLastError()));
    return std::nullopt;
  }
  WlanCalls calls;
  // Every name is tried even after one is missing, so the log lists all the absent calls at once.
  bool complete = ResolveCall(library, "WlanOpenHandle", calls.Open);
  complete &= ResolveCall(library, "WlanCloseHandle", calls.Close);
  complete &= ResolveCall(library, "WlanHostedNetworkSetProperty", calls.SetProperty);
  complete &= ResolveCall(library, "WlanHostedNetworkSetSecondaryKey", calls.SetSecondaryKey);
  complete &= ResolveCall(library, "WlanHostedNetworkStartUsing", calls.StartUsing);
  complete &= ResolveCall(library, "WlanHostedNetworkStopUsing", calls.StopUsing);
  if (!complete) return std::nullopt;
  return calls;
}

bool IsPrintableAscii(const std::wstring& text) {
  for (wchar_t c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Takes the access point over from a host that still runs one.
bool BecomeTheRunningHost(HANDLE running, HANDLE stop) {
  // A zero wait only tries the mutex: a timeout means that another host owns it, and only then is
  // the stop event set.
  DWORD state = WaitForSingleObject(running, 0);
  if (state == WAIT_TIMEOUT) {
    SetEvent(stop);
    state = WaitForSingleObject(running, HandOverMs);
  }
  // An abandoned mutex belonged to a host that ended without releasing it; the wait still grants
  // ownership, so it counts as success.
  if (state != WAIT_OBJECT_0 && state != WAIT_ABANDONED) {
    HostLog(L"-StartSoftAP: the access point already running did not stop");
    return false;
  }
  // The event is manual-reset and may still be set from the hand-over or an earlier stop. Left
  // set, it would end the new access point as soon as it started waiting.
  ResetEvent(stop);
  return true;
}

void LogFailure(const wchar_t* call, DWORD result, HostedNetworkReason reason) {
  HostLog(Format(L"-StartSoftAP: %s failed: %lu (reason %lu)", call, result, reason));
}

// Up to the point where the network is in use; the caller stops using it.
bool StartUsing(const WlanCalls& wlan, HANDLE client, const AccessPointRequest& request) {
  HostedNetworkConnectionSettings settings = {};
  std::string ssid = ToUtf8(request.Ssid);
  settings.Ssid.uSSIDLength = static_cast<ULONG>(ssid.size());
  // The platform's SSID field holds 32 octets and is not terminated; Usable's limit is what keeps
  // this copy within it.
  std::memcpy(settings.Ssid.ucSSID, ssid.data(), ssid.size());
  settings.MaxNumberOfPeers = MaxPeers;
  HostedNetworkReason reason = 0;
  DWORD result = wlan.SetProperty(client, HostedNetworkOpcode::ConnectionSettings, sizeof settings,
                                  &settings, &reason, nullptr);
  if (result != ERROR_SUCCESS) {
    LogFailure(L"WlanHostedNetworkSetProperty", result, reason);
    return false;
  }
  // The passphrase's length counts its terminator.
  std::string key = ToUtf8(request.Key);
  // A passphrase of 8 characters is passed with length 9. The two TRUE arguments mark the key as a
  // passphrase rather than a raw key, and as one to keep for later sessions.
  result = wlan.SetSecondaryKey(client, static_cast<DWORD>(key.size() + 1),
                                reinterpret_cast<UCHAR*>(key.data()), TRUE, TRUE, &reason, nullptr);
  if (result != ERROR_SUCCESS) {
    LogFailure(L"WlanHostedNetworkSetSecondaryKey", result, reason);
    return false;
  }
  result = wlan.StartUsing(client, &reason, nullptr);
  if (result != ERROR_SUCCESS) {
    LogFailure(L"WlanHostedNetworkStartUsing", result, reason);
    return false;
  }
  return true;
}

}  // namespace

bool Usable(const AccessPointRequest& request) {
  // The limit is on UTF-8 octets, not characters: 20 letters of two octets each make 40 and are
  // refused.
  std::string ssid = ToUtf8(request.Ssid);
  if (ssid.empty() || ssid.size() > MaxSsidOctets) {
    HostLog(Format(L"-StartSoftAP: [Info] SSID must hold 1 to 32 octets, it holds %u",
                   static_cast<unsigned>(ssid.size())));
    return false;
  }
  // Counting wide characters is enough here, because the ASCII check makes each of them one octet
  // in UTF-8.
  if (request.Key.size() < MinPassphrase || request.Key.size() > MaxPassphrase ||
      !IsPrintableAscii(request.Key)) {
    HostLog(L"-StartSoftAP: [Info] Key must be a passphrase of 8 to 63 printable ASCII characters");
    return false;
  }
  return true;
}

// A missing file or key gives an empty string, which Usable then refuses for the SSID and the key.
// Values are cut at 255 characters, the buffer less its terminator.
AccessPointRequest ReadAccessPointRequest(const std::wstring& settingsPath) {
  auto read = [&](const wchar_t* key) {
    wchar_t value[256] = {};
    DWORD length = GetPrivateProfileStringW(aphost::Section, key, L"", value, 256, settingsPath.c_str());
    return std::wstring(value, length);
  };
  return {read(aphost::SsidKey), read(aphost::PasswordKey), read(aphost::IndexKey), read(aphost::IndexNameKey)};
}

int RunAccessPoint(const AccessPointRequest& request) {
  // Resolved before the hand-over, so a PC that lacks the calls does not take down an access point
  // that is already running.
  auto wlan = LoadWlanCalls();
  if (!wlan) return 1;

  // Created unowned: ownership comes only from the wait in BecomeTheRunningHost, which works the
  // same whether the mutex is new or already existed.
  UniqueHandle running(CreateMutexW(nullptr, FALSE, RunningMutexName));
  UniqueHandle stop(CreateEventW(nullptr, TRUE, FALSE, StopEventName));
  if (!running || !stop) {
    HostLog(Format(L"-StartSoftAP: cannot create the host's named objects: %lu", GetLastError()));
    return 1;
  }
  if (!BecomeTheRunningHost(running.get(), stop.get())) return 1;

  // Stays 1 unless the network came up and was later asked to stop; a failing StopUsing is logged
  // but does not change the result.
  int exitCode = 1;
  DWORD version = 0;
  HANDLE client = nullptr;
  DWORD result = wlan->Open(WlanClientVersion, nullptr, &version, &client);
  if (result != ERROR_SUCCESS) {
    HostLog(Format(L"-StartSoftAP: WlanOpenHandle failed: %lu", result));
  } else {
    if (StartUsing(*wlan, client, request)) {
      // The platform chooses the adapter that hosts the network; the host's choice is
      // only the one it reports.
      WaitForSingleObject(stop.get(), INFINITE);
      HostedNetworkReason reason = 0;
      result = wlan->StopUsing(client, &reason, nullptr);
      if (result != ERROR_SUCCESS) LogFailure(L"WlanHostedNetworkStopUsing", result, reason);
      exitCode = 0;
    }
    wlan->Close(client, nullptr);
  }
  // Released only after the network is stopped and the client closed, since whoever waits for the
  // mutex takes its release to mean just that.
  ReleaseMutex(running.get());
  return exitCode;
}

int StopAccessPoint() {
  // Opened, not created: the named objects exist only while some process holds them, so a failure
  // here means that no host is running.
  UniqueHandle stop(OpenEventW(EVENT_MODIFY_STATE, FALSE, StopEventName));
  UniqueHandle running(OpenMutexW(SYNCHRONIZE, FALSE, RunningMutexName));
  if (!stop || !running) {
    HostLog(L"-StopSoftAP: no access point of ApHost.exe is running");
    return 1;
  }
  SetEvent(stop.get());
  DWORD state = WaitForSingleObject(running.get(), HandOverMs);
  if (state != WAIT_OBJECT_0 && state != WAIT_ABANDONED) {
    HostLog(L"-StopSoftAP: the running access point did not stop");
    return 1;
  }
  // The wait made this process the owner; giving the mutex back at once leaves it free for the
  // next host.
  ReleaseMutex(running.get());
  return 0;
}

}  // namespace k3307::standin
