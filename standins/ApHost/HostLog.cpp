/*
 * Puts the local time before a line, ends it with CR LF and appends it as UTF-8; the zero-padded,
 * year-first stamp makes lines sort by time as plain text.
 */
#include "standins/ApHost/HostLog.h"

#include <windows.h>

#include "common/DebugOutput.h"
#include "common/LogFile.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

namespace k3307::standin {

void HostLog(const std::wstring& line) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::wstring stamped = Format(L"%04u-%02u-%02u %02u:%02u:%02u ", now.wYear, now.wMonth, now.wDay,
                                now.wHour, now.wMinute, now.wSecond) +
                         line + L"\r\n";
  AppendToLog(ProgramDirectory() + L"\\ApHost.log", ToUtf8(stamped));
}

}  // namespace k3307::standin
