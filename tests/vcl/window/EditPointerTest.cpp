#include <gtest/gtest.h>
#include <windows.h>

#include "tests/support/Windows.h"
#include "tests/vcl/ControlFixture.h"
#include "vcl/Edit.h"

namespace vcl {
namespace {

using test::ShownForm;

// Two clicks in quick succession on one place: the platform makes the second a
// double-click only for a window class with CS_DBLCLKS, which the edit's own class has.
TEST(Edit, ADoubleClickSelectsAWord) {
  ShownForm shown;
  auto* edit = new TEdit(&shown.Form());
  edit->SetParent(&shown.Form());
  edit->SetBounds(10, 10, 300, 30);
  edit->SetText(L"first second third");
  shown.Show();
  HWND window = edit->Handle();
  SetForegroundWindow(shown.Form().Handle());
  LRESULT place = SendMessageW(window, EM_POSFROMCHAR, 8, 0);  // inside "second"
  POINT point = {static_cast<short>(LOWORD(place)) + 2, static_cast<short>(HIWORD(place)) + 4};
  ClientToScreen(window, &point);
  SetCursorPos(point.x, point.y);
  INPUT clicks[4] = {};
  for (int i = 0; i < 4; ++i) {
    clicks[i].type = INPUT_MOUSE;
    clicks[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  ASSERT_EQ(SendInput(4, clicks, sizeof(INPUT)), 4u);
  DWORD start = 0, end = 0;
  k3307::test::WaitUntil(
      [&] {
        Application->ProcessMessages();
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return start != end;
      },
      5000);
  EXPECT_EQ(start, 6u);
  EXPECT_GE(end, 12u);
}

}  // namespace
}  // namespace vcl
