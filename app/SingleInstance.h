#pragma once
#include <windows.h>

namespace k3307 {

// A running instance is marked only by its main window's title; a second start finds it
// by title and talks to it through this registered message.
inline constexpr wchar_t InstanceMarker[] = L"K3307MainForm";
inline constexpr wchar_t RequestMessageName[] = L"K3307 Linkwright Message";

// First parameter of the request message.
enum RequestCode : WPARAM {
  RequestQuit = 0,
  RequestPasswordStep = 1,
};

// The identifier of the request message in this process; 0 until registered.
extern UINT RequestMessage;
void RegisterRequestMessage();

HWND FindRunningInstance();
void PostRequest(HWND instance, RequestCode code);

}  // namespace k3307
