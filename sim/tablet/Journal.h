#pragma once
#include <string>

#include "sim/tablet/Settings.h"

namespace k3307::tablet {

// Appends one line to the journal that the settings name (none by default): what clients
// asked of the tablet, for tests and for a person watching a trial run.
void Journal(const Settings& settings, const std::wstring& line);

}  // namespace k3307::tablet
