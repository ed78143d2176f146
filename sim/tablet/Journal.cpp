/*
 * Writes each journal line as UTF-8 with a line feed, or nothing without a path.
 */
#include "sim/tablet/Journal.h"

#include "common/LogFile.h"
#include "common/TextConversion.h"

namespace k3307::tablet {

void Journal(const Settings& settings, const std::wstring& line) {
  if (settings.JournalPath().empty()) return;
  AppendToLog(settings.JournalPath(), ToUtf8(line + L"\n"));
}

}  // namespace k3307::tablet
