// Reads a shortcut of the user's own Programs folder (the Start menu) as the shell reads
// it, and optionally starts it as a click in the Start menu does.
//
//   ShortcutProbe.exe NAME [SECONDS]
//
// Prints
//   shortcut: yes | no
//   target: PATH
//   arguments: TEXT
//   icon: PATH,INDEX
// for NAME.lnk and exits 0 when it is there. With SECONDS, it then opens the shortcut
// through the shell and prints "shown: yes | no": whether the wizard's window was visible
// within SECONDS.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>

#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "tests/support/Windows.h"

namespace {

using namespace k3307;

constexpr wchar_t WizardTitle[] = L"K3307MainForm";

struct ComReleaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComPointer = std::unique_ptr<Interface, ComReleaser>;

std::wstring ProgramsFolder() {
  PWSTR path = nullptr;
  if (FAILED(SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &path))) return L"";
  std::wstring folder = path;
  CoTaskMemFree(path);
  return folder;
}

void Print(const char* label, const std::wstring& value) {
  std::printf("%s: %s\n", label, ToUtf8(value).c_str());
}

// Prints what the shortcut says; false when it cannot be read.
bool PrintShortcut(const std::wstring& file) {
  IShellLinkW* rawLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&rawLink))))
    return false;
  ComPointer<IShellLinkW> link(rawLink);
  IPersistFile* rawFile = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile)))) return false;
  ComPointer<IPersistFile> persisted(rawFile);
  if (FAILED(persisted->Load(file.c_str(), STGM_READ))) return false;
  wchar_t text[MAX_PATH * 2] = L"";
  link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
  Print("target", text);
  text[0] = L'\0';
  link->GetArguments(text, MAX_PATH * 2);
  Print("arguments", text);
  text[0] = L'\0';
  int index = -1;
  link->GetIconLocation(text, MAX_PATH * 2, &index);
  Print("icon", std::wstring(text) + L"," + std::to_wstring(index));
  return true;
}

bool WizardShown(DWORD milliseconds) {
  return test::WaitUntil(
      [] {
        HWND form = FindWindowW(nullptr, WizardTitle);
        return form && IsWindowVisible(form);
      },
      milliseconds);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: ShortcutProbe.exe NAME [SECONDS]\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::wstring file = ProgramsFolder() + L"\\" + argv[1] + L".lnk";
  bool readable = GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES && PrintShortcut(file);
  std::printf("shortcut: %s\n", readable ? "yes" : "no");
  if (readable && argc == 3) {
    SHELLEXECUTEINFOW start = {};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_NOASYNC;
    start.lpVerb = L"open";
    start.lpFile = file.c_str();
    start.nShow = SW_SHOWNORMAL;
    bool started = ShellExecuteExW(&start) != FALSE;
    DWORD waitMs = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)) * 1000;
    std::printf("shown: %s\n", started && WizardShown(waitMs) ? "yes" : "no");
  }
  std::fflush(stdout);
  CoUninitialize();
  return readable ? 0 : 1;
}
