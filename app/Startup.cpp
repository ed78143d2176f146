#include "app/Startup.h"

#include <windows.h>
#include <objbase.h>

#include <string>

#include "app/CommandLine.h"
#include "app/K3307MainForm.h"
#include "app/SingleInstance.h"
#include "common/ConnectionInfoFile.h"
#include "common/DebugOutput.h"
#include "vcl/Application.h"

namespace k3307 {
namespace {

constexpr wchar_t QuitArgument[] = L"-q";
constexpr wchar_t SettingArgument[] = L"-setting";

// A second start hands its request over and ends; true when this process must end now.
bool HandOverToRunningInstance(const std::wstring& arguments) {
  if (arguments == QuitArgument) {
    if (HWND instance = FindRunningInstance()) PostRequest(instance, RequestQuit);
    return true;
  }
  if (arguments == SettingArgument) {
    if (HWND instance = FindRunningInstance()) PostRequest(instance, RequestPasswordStep);
  }
  return FindRunningInstance() != nullptr;
}

// The user-interface thread is a single-threaded apartment from the start and for its
// life: screen readers' calls to the controls then arrive through its message loop, on the
// thread that owns them, as every other message does, and the apartment does not depend
// on whether a reader asked first. The device link does its own COM work in an apartment
// of its own, so its calls never run this one's modal loop.
void JoinUserInterfaceApartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }

void RunWizard() {
  JoinUserInterfaceApartment();
  ConnectionInfoFile file = ConnectionInfoFile::InProgramDirectory();
  std::wstring status = file.Read(connectinfo::MainSection, connectinfo::StatusKey);
  DebugOut(file.Path());
  if (status != connectinfo::Yes) TK3307MainForm::PrefetchWelcomePicture();

  vcl::Application->Initialize();
  vcl::Application->SetMainFormOnTaskBar(true);
  vcl::Application->CreateForm(K3307MainForm);
  // Once setup has been reached, the wizard lives only in the notification area.
  if (status == connectinfo::Yes) vcl::Application->SetShowMainForm(false);
  vcl::Application->Run();
}

}  // namespace

void RestrictLibrarySearch() {
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

int RunBuilder(const wchar_t* commandLine) {
  try {
    RegisterRequestMessage();
    if (HandOverToRunningInstance(ArgumentText(commandLine))) return 0;
    RunWizard();
  } catch (const vcl::Exception& error) {
    vcl::Application->ShowException(error);
  } catch (...) {
    vcl::Application->ShowException(vcl::Exception(L""));
  }
  return 0;
}

}  // namespace k3307
