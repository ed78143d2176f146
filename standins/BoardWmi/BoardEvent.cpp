// Plays the board for a PC without one: sets the simulated board's state in BoardWmi.ini
// beside this tool and broadcasts a board event to every top-level window.
//
//   BoardEvent.exe [-open N] [-status N | -status none] [-result N] [EVENT]
//
// EVENT is the code in the message's second parameter, e.g. 0xB3 (status changed), 0xB2
// or 0xB4; without it only the state is set. Numbers are decimal or 0x hexadecimal.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/BoardWmiCalls.h"
#include "common/ProgramDirectory.h"
#include "standins/BoardWmi/BoardSettings.h"

namespace {

using namespace k3307;

int Usage(const wchar_t* problem) {
  std::fwprintf(stderr, L"BoardEvent: %ls\n", problem);
  std::fwprintf(stderr,
                L"usage: BoardEvent.exe [-open N] [-status N|none] [-result N] [EVENT]\n");
  return 2;
}

bool WriteSetting(const wchar_t* key, const wchar_t* value) {
  std::wstring path = standin::BoardSettingsPath(ProgramDirectory());
  if (WritePrivateProfileStringW(standin::BoardSection, key, value, path.c_str())) return true;
  std::fwprintf(stderr, L"BoardEvent: cannot write %ls (error %lu)\n", path.c_str(), GetLastError());
  return false;
}

bool Broadcast(std::uint32_t event) {
  UINT message = RegisterWindowMessageW(board::BroadcastMessageName);
  if (message && PostMessageW(HWND_BROADCAST, message, 0, static_cast<LPARAM>(event))) return true;
  std::fwprintf(stderr, L"BoardEvent: the broadcast failed (error %lu)\n", GetLastError());
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Every argument is checked before anything is written: a refused command changes nothing.
  std::vector<std::pair<const wchar_t*, std::optional<std::wstring>>> settings;
  std::optional<std::uint32_t> event;
  for (int i = 1; i < argc; ++i) {
    std::wstring argument = argv[i];
    bool hasValue = i + 1 < argc;
    if (argument == L"-open" || argument == L"-result" || argument == L"-status") {
      if (!hasValue) return Usage((argument + L" needs a value").c_str());
      std::wstring value = argv[++i];
      const wchar_t* key = argument == L"-open" ? L"Open" : argument == L"-result" ? L"ControlResult" : L"Status";
      if (argument == L"-status" && value == L"none") {
        settings.emplace_back(key, std::nullopt);
        continue;
      }
      if (!standin::ParseNumber(value)) return Usage((L"not a number: " + value).c_str());
      settings.emplace_back(key, value);
    } else if (auto code = standin::ParseNumber(argument); code && !event) {
      event = code;
    } else {
      return Usage((L"unexpected argument: " + argument).c_str());
    }
  }
  for (const auto& [key, value] : settings)
    if (!WriteSetting(key, value ? value->c_str() : nullptr)) return 1;
  if (event && !Broadcast(*event)) return 1;
  return 0;
}
