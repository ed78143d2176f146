// The baseline of the start-up benchmark: the least a Windows program does to show a
// window of the wizard's size, one colour painted in its first WM_PAINT.
#include <windows.h>

namespace {

constexpr wchar_t ClassName[] = L"K3307EmptyWindow";
constexpr COLORREF Colour = RGB(0x24, 0x5C, 0x9E);

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM first, LPARAM second) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      HBRUSH brush = CreateSolidBrush(Colour);
      FillRect(dc, &paint.rcPaint, brush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, first, second);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW type = {};
  type.lpfnWndProc = WindowProcedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = ClassName;
  RegisterClassW(&type);
  CreateWindowExW(0, ClassName, L"Empty window", WS_POPUP | WS_VISIBLE, 0, 0, 1920, 1080, nullptr, nullptr, instance,
                  nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
