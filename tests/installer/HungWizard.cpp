// A window that looks like the running wizard to a second start (its title) and never
// answers the requests posted to it; it ends by itself after SECONDS:
//   HungWizard.exe SECONDS
// Prints "ready" once the window exists.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

constexpr wchar_t InstanceMarker[] = L"K3307MainForm";
constexpr wchar_t ClassName[] = L"K3307HungWizard";

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: HungWizard.exe SECONDS\n");
    return 2;
  }
  WNDCLASSW windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = ClassName;
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(0, ClassName, InstanceMarker, WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
  if (!window) return 1;
  std::printf("ready\n");
  std::fflush(stdout);

  // Messages are taken from the queue and dropped, so the window stays responsive to the
  // platform but no request ever has an effect.
  DWORD end = GetTickCount() + static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) * 1000;
  MSG message;
  while (static_cast<LONG>(end - GetTickCount()) > 0) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  DestroyWindow(window);
  return 0;
}
