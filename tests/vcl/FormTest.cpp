/*
 * Checks how a form and the application carry stored properties, messages and exceptions to a real
 * window. TTestForm is made through Application->CreateForm and records what it sees in OnCreate;
 * the other tests use a plain TForm without owner, whose window appears when Handle() is first
 * asked for. Two tests replace WindowProc and pass what they don't handle on to WndProc.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "tests/support/Windows.h"
#include "vcl/Application.h"
#include "vcl/Form.h"

namespace vcl {
namespace {

class TTestForm : public TForm {
 public:
  // OnCreate is only installed here and runs later, when CreateForm has stored the pointer. Called
  // from the constructor, it would find Reference still null and SawReference would stay false.
  explicit TTestForm(TComponent* owner) : TForm(owner) {
    SetCaption(L"Form under test");
    SetBounds(10, 20, 300, 200);
    OnCreate = [this](TComponent*) {
      ++Created;
      SawReference = Reference == this;
    };
  }
  static inline TTestForm* Reference = nullptr;
  int Created = 0;
  bool SawReference = false;

 protected:
  const wchar_t* ClassName() const override { return L"TTestForm"; }
};

TEST(Application, CreateFormMakesTheMainFormWithItsWindow) {
  // Set before CreateForm, because the main form's window is made during that call and its
  // extended style is checked below.
  Application->SetMainFormOnTaskBar(true);
  Application->CreateForm(TTestForm::Reference);
  TTestForm* form = TTestForm::Reference;
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Application->MainForm(), form);
  EXPECT_EQ(form->Created, 1);
  EXPECT_TRUE(form->SawReference) << "the reference is set before OnCreate runs";
  ASSERT_TRUE(form->HandleAllocated()) << "the main form's window exists before it is shown";

  HWND window = form->Handle();
  // FindWindowW finds hidden windows too, so this works before Show.
  EXPECT_EQ(FindWindowW(nullptr, L"Form under test"), window);
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  EXPECT_STREQ(className, L"TTestForm");
  LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME)) << "borderless";
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW) << "its own taskbar button";
  EXPECT_FALSE(IsWindowVisible(window));
  RECT bounds;
  GetWindowRect(window, &bounds);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.top, 20);
  EXPECT_EQ(bounds.right - bounds.left, 300);
  EXPECT_EQ(bounds.bottom - bounds.top, 200);

  form->Show();
  EXPECT_TRUE(IsWindowVisible(window));
  form->Hide();
  EXPECT_FALSE(IsWindowVisible(window));
}

TEST(Form, CachedStateReachesTheWindowWhenItIsMade) {
  TForm form(nullptr);
  form.SetCaption(L"late window");
  form.SetBounds(5, 6, 70, 80);
  EXPECT_FALSE(form.HandleAllocated());
  // Asking for the handle makes the window, which must start with the caption stored above. The
  // later SetCaption has to reach the window that already exists.
  HWND window = form.Handle();
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"late window");
  form.SetCaption(L"renamed");
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"renamed");
}

// The taskbar button and the window switcher show the window's own icons: the program's,
// at the sizes the platform asks for. (Under Wine another process cannot read them with
// WM_GETICON, so this is read from inside.)
TEST(Form, ItsWindowCarriesTheProgramsIcon) {
  TForm form(nullptr);
  HWND window = form.Handle();
  for (auto [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
    SCOPED_TRACE(which == ICON_BIG ? "large icon" : "small icon");
    int size = GetSystemMetrics(metric);
    // With LR_SHARED, loading the same icon resource at the same size again gives the same handle,
    // so the form's icon can be compared by handle and need not be destroyed here.
    HANDLE own = LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON, size, size, LR_SHARED);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(reinterpret_cast<HANDLE>(SendMessageW(window, WM_GETICON, which, 0)), own);
  }
}

TEST(Form, AReplacedWindowProcedureSeesMessagesFirst) {
  TForm form(nullptr);
  const UINT probe = WM_APP + 7;
  int seen = 0;
  // Installed before the window is made, so creation messages pass through here as well.
  // Everything but the probe must go on to WndProc, or the window would lack its normal handling.
  form.WindowProc = [&](TMessage& message) {
    if (message.Msg == probe) {
      ++seen;
      message.Result = 42;
      return;
    }
    form.WndProc(message);
  };
  EXPECT_EQ(SendMessageW(form.Handle(), probe, 0, 0), 42);
  EXPECT_EQ(seen, 1);
}

// An exception in a window procedure stops there and is shown by the application's
// exception display: a message box titled with the program's name.
TEST(Form, AnExceptionInTheWindowProcedureIsShownAndTheLoopGoesOn) {
  TForm form(nullptr);
  const UINT fail = WM_APP + 8;
  form.WindowProc = [&](TMessage& message) {
    if (message.Msg == fail) throw EFOpenError(L"C:\\missing.png");
    form.WndProc(message);
  };
  std::wstring title = Application->Title();
  std::wstring text;
  // The message box keeps this thread inside SendMessageW until it is closed, so a second thread
  // has to find it, read its text and press OK. If no box appears within 10 seconds the thread
  // gives up and text stays empty.
  std::thread closer([&] {
    HWND box = nullptr;
    k3307::test::WaitUntil([&] { return (box = k3307::test::OwnDialogBox(title.c_str())) != nullptr; }, 10000);
    if (!box) return;
    wchar_t buffer[512] = {};
    GetDlgItemTextW(box, 0xFFFF, buffer, 512);
    text = buffer;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  // That this call returns at all shows the exception was stopped in the window procedure.
  SendMessageW(form.Handle(), fail, 0, 0);
  // The other thread writes text, so it must have ended before text is read.
  closer.join();
  EXPECT_EQ(title, L"vcl_tests");
  // Finding the string at position 0 makes this a prefix test: what follows the file name sentence
  // is left open.
  EXPECT_EQ(text.rfind(L"Cannot open file \"C:\\missing.png\".", 0), 0u) << std::string(text.begin(), text.end());
  EXPECT_EQ(text.back(), L'.');
}

}  // namespace
}  // namespace vcl
