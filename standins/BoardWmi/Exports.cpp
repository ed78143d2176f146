// The simulated board-control library: answers from BoardWmi.ini beside it and logs every
// request, one line each, to BoardWmi.log beside it.
#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>

#include "bridge/BoardWmiCalls.h"
#include "common/DebugOutput.h"
#include "common/LogFile.h"
#include "common/ProgramDirectory.h"
#include "standins/BoardWmi/BoardSettings.h"

namespace {

using namespace k3307;

standin::BoardSettings Settings() { return standin::BoardSettings::Load(OwnModuleDirectory()); }

void Log(const std::string& line) { AppendToLog(OwnModuleDirectory() + L"\\BoardWmi.log", line + "\r\n"); }

}  // namespace

extern "C" {

std::uint8_t WINAPI TvWMI_Open() {
  std::uint8_t open = Settings().Open;
  Log(Format("TvWMI_Open -> %d", open));
  return open;
}

// The real board broadcasts its events from now on; here BoardEvent.exe plays the board.
void WINAPI TvWMI_RegisterEvent() { Log("TvWMI_RegisterEvent"); }

void WINAPI TvWMI_GetDeviceStatus(std::uint32_t device, std::uint32_t* status) {
  auto settings = Settings();
  if (!status || !settings.Status) {
    Log(Format("TvWMI_GetDeviceStatus 0x%08x -> not filled", static_cast<unsigned>(device)));
    return;
  }
  *status = *settings.Status;
  Log(Format("TvWMI_GetDeviceStatus 0x%08x -> %u", static_cast<unsigned>(device),
             static_cast<unsigned>(*status)));
}

std::int32_t WINAPI TvWMI_DeviceControl(std::uint32_t code, std::uint32_t argument) {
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
