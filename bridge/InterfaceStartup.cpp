/*
 * Brings the bridge up in order: board library, device link, scanner. A library that fails to load
 * ends start-up there, with earlier bindings left in the state, while a board that does not open
 * only shows a message.
 */
#include "bridge/InterfaceStartup.h"

#include "common/LibraryBinding.h"
#include "common/DebugOutput.h"

namespace k3307::bridge {
namespace {

constexpr wchar_t MessageTitle[] = L"K3307 Linkwright";

void ShowStartupMessage(const wchar_t* text) { MessageBoxW(nullptr, text, MessageTitle, MB_OK); }

}  // namespace

bool StartInterface(BridgeState& state) {
  DebugOut(L"[K3307] Program directory: " + state.ProgramFolder());

  HMODULE board = LoadProgramLibraryA(board::LibraryName);
  if (!board) {
    ShowStartupMessage(L"Can't load BoardWmi.dll");
    return false;
  }
  state.Board.Bind(board);
  // Events are registered only once the board is open; otherwise BroadcastMessage keeps its
  // earlier value, 0 on a first run.
  if (state.Board.Open()) {
    state.Board.RegisterEvent();
    state.BroadcastMessage = RegisterWindowMessageW(board::BroadcastMessageName);
  } else {
    ShowStartupMessage(L"TvWMI_Open Fail !!");
  }

  HMODULE link = LoadProgramLibrary(DeviceLinkLibraryName);
  if (!link) {
    ShowStartupMessage(L"Can't load TvInterface.dll");
    return false;
  }
  state.Link.Bind(link);

  // A second start-up keeps the scanner binding of the first.
  if (!state.Scanner) state.Scanner = MakeWlanScoutManger();
  return true;
}

}  // namespace k3307::bridge
