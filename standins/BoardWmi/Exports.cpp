// The simulated board-control library: answers from BoardWmi.ini beside it and logs every
// request, one line each, to BoardWmi.log beside it. It checks the caller's keeping of the
// board's contract: one thread, TvWMI_Open first (events are registered only on a board
// that opened), and only the device and control codes the contract names.
#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "bridge/BoardWmiCalls.h"
#include "common/DebugOutput.h"
#include "common/LogFile.h"
#include "common/ProgramDirectory.h"
#include "standins/BoardWmi/BoardSettings.h"
#include "standins/ContractCheck.h"

namespace {

using namespace k3307;

constexpr char Component[] = "BoardWmi";
// What a control request that breaks the contract answers.
constexpr std::int32_t ControlRefused = -1;

standin::BoundThread boardThread(Component);
bool opened = false;           // TvWMI_Open has been called
bool openedSuccessfully = false;  // and answered success at least once

bool Breach(const std::string& what) {
  standin::ReportBreach(Component, what);
  return false;
}

// The board is opened before anything else is asked of it.
bool CheckOpened(const char* call) {
  return opened || Breach(Format("%s before TvWMI_Open", call));
}

standin::BoardSettings Settings() { return standin::BoardSettings::Load(OwnModuleDirectory()); }

void Log(const std::string& line) { AppendToLog(OwnModuleDirectory() + L"\\BoardWmi.log", line + "\r\n"); }

}  // namespace

extern "C" {

std::uint8_t WINAPI TvWMI_Open() {
  if (!boardThread.Check("TvWMI_Open")) return 0;
  std::uint8_t open = Settings().Open;
  opened = true;
  openedSuccessfully = openedSuccessfully || open != 0;
  Log(Format("TvWMI_Open -> %d", open));
  return open;
}

// The real board broadcasts its events from now on; here BoardEvent.exe plays the board.
void WINAPI TvWMI_RegisterEvent() {
  if (!boardThread.Check("TvWMI_RegisterEvent")) return;
  if (!openedSuccessfully) {
    Breach("TvWMI_RegisterEvent before a TvWMI_Open that succeeded");
    return;
  }
  Log("TvWMI_RegisterEvent");
}

void WINAPI TvWMI_GetDeviceStatus(std::uint32_t device, std::uint32_t* status) {
  if (!boardThread.Check("TvWMI_GetDeviceStatus") || !CheckOpened("TvWMI_GetDeviceStatus")) return;
  if (device != board::DeviceStatusCode) {
    Breach(Format("TvWMI_GetDeviceStatus of the device 0x%08x, which the board does not know",
                  static_cast<unsigned>(device)));
    return;
  }
  if (!status) {
    Breach("TvWMI_GetDeviceStatus without a status word");
    return;
  }
  auto settings = Settings();
  if (!settings.Status) {
    Log(Format("TvWMI_GetDeviceStatus 0x%08x -> not filled", static_cast<unsigned>(device)));
    return;
  }
  *status = *settings.Status;
  Log(Format("TvWMI_GetDeviceStatus 0x%08x -> %u", static_cast<unsigned>(device),
             static_cast<unsigned>(*status)));
}

std::int32_t WINAPI TvWMI_DeviceControl(std::uint32_t code, std::uint32_t argument) {
  if (!boardThread.Check("TvWMI_DeviceControl") || !CheckOpened("TvWMI_DeviceControl")) return ControlRefused;
  if ((code != board::SwitchToAndroidCode && code != board::DisplayOffCode) || argument != 0) {
    Breach(Format("TvWMI_DeviceControl 0x%08x with the argument %u; the board knows 0x%08x and 0x%08x, with 0",
                  static_cast<unsigned>(code), static_cast<unsigned>(argument),
                  static_cast<unsigned>(board::SwitchToAndroidCode), static_cast<unsigned>(board::DisplayOffCode)));
    return ControlRefused;
  }
  std::int32_t result = Settings().ControlResult;
  Log(Format("TvWMI_DeviceControl 0x%08x %u -> %d", static_cast<unsigned>(code),
             static_cast<unsigned>(argument), static_cast<int>(result)));
  return result;
}

}  // extern "C"

static_assert(std::is_same_v<decltype(&TvWMI_Open), k3307::board::TvWMI_OpenProc>);
static_assert(std::is_same_v<decltype(&TvWMI_RegisterEvent), k3307::board::TvWMI_RegisterEventProc>);
static_assert(std::is_same_v<decltype(&TvWMI_GetDeviceStatus), k3307::board::TvWMI_GetDeviceStatusProc>);
static_assert(std::is_same_v<decltype(&TvWMI_DeviceControl), k3307::board::TvWMI_DeviceControlProc>);
