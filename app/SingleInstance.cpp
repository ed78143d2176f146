#include "app/SingleInstance.h"

namespace k3307 {

UINT RequestMessage = 0;

void RegisterRequestMessage() { RequestMessage = RegisterWindowMessageW(RequestMessageName); }

HWND FindRunningInstance() { return FindWindowW(nullptr, InstanceMarker); }

// Posted, not sent: the second start never waits for the running instance.
void PostRequest(HWND instance, RequestCode code) { PostMessageW(instance, RequestMessage, code, 0); }

}  // namespace k3307
