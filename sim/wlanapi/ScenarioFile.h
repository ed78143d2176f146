#pragma once
#include <memory>
#include <string>

#include "sim/wlanapi/Scenario.h"

namespace k3307::wlansim {

// The variable that points the service at another scenario file (a full path).
inline constexpr wchar_t ScenarioVariable[] = L"K3307_WLAN_SCENARIO";
// Otherwise the service reads this file beside its own DLL.
inline constexpr wchar_t DefaultScenarioName[] = L"wlanapi-scenario.ini";

// The scenario in force now. The file is read again only when its path, size or time of
// last change differ from the last reading, so a large scenario costs its parse once.
// A missing file is a service without adapters.
std::shared_ptr<const Scenario> CurrentScenario();

}  // namespace k3307::wlansim
