// Drives SLinkUIHelper::GetInstance in a program folder of the test's making and reports
// each step as a debugger-output line "probe: ...":
//   HelperProbe.exe [SPARE_SLICE MISSING_SLICE]
// With the two paths, a first call that fails is followed by copying the spare slice into
// the failed one's place and a second call. Once a helper exists, the first slice is
// deleted and GetInstance is asked again: a helper that loaded again would now fail.
#include <windows.h>

#include <string>

#include "common/DebugOutput.h"
#include "ui/SLinkUIHelper.h"
#include "vcl/Exceptions.h"

using namespace k3307;

namespace {

SLinkUIHelper* TryGetInstance(const wchar_t* step) {
  try {
    SLinkUIHelper* helper = &SLinkUIHelper::GetInstance();
    DebugOut(Format(L"probe: %s ok", step));
    return helper;
  } catch (const vcl::EFOpenError& error) {
    DebugOut(Format(L"probe: %s EFOpenError %s", step, error.Message().c_str()));
    return nullptr;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  SLinkUIHelper* helper = TryGetInstance(L"first");
  if (!helper && argc == 3) {
    CopyFileW(argv[1], argv[2], FALSE);
    helper = TryGetInstance(L"second");
  }
  if (!helper) return 1;
  DebugOut(Format(L"probe: resource %s", helper->ResourcePath().c_str()));
  const vcl::TBitmap& slice = helper->ButtonSlice(SliceIndex(2, 1));
  DebugOut(Format(L"probe: hovered middle %dx%d", slice.Width(), slice.Height()));

  DeleteFileW((helper->ResourcePath() + L"\\button\\tavi_omni_oobe_bt_n_l.png").c_str());
  SLinkUIHelper* again = TryGetInstance(L"again");
  DebugOut(again == helper ? "probe: same helper" : "probe: another helper");
  return 0;
}
