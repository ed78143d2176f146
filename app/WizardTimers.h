#pragma once
#include <windows.h>

// The main window's one-shot timers: each expiry stops its timer, so repetition comes from
// starting it again, and a start while it runs replaces the pending expiry.
inline constexpr UINT_PTR IDT_RECHECK = 1;
inline constexpr UINT_PTR IDT_FIRST_CHECK = 2;
// The notification icon's next try when the shell refused it (not ready yet at logon).
inline constexpr UINT_PTR IDT_TRAY_RETRY = 3;
inline constexpr UINT_PTR IDT_SOFTAP_REFRESH = 119;
inline constexpr UINT_PTR IDT_RESEND = 179;

inline constexpr UINT RecheckDelay = 5000;
inline constexpr UINT FirstCheckDelay = 200;
inline constexpr UINT SoftApRefreshDelay = 10000;
inline constexpr UINT ResendAfterRefreshDelay = 180000;
inline constexpr UINT ResendAfterBoardEventDelay = 10000;
