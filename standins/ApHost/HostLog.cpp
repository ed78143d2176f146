#include "standins/ApHost/HostLog.h"

#include <windows.h>

#include "common/DebugOutput.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

namespace k3307::standin {

void HostLog(const std::wstring& line) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  std::wstring stamped = Format(L"%04u-%02u-%02u %02u:%02u:%02u ", now.wYear, now.wMonth, now.wDay,
                                now.wHour, now.wMinute, now.wSecond) +
                         line + L"\r\n";
  std::string text = ToUtf8(stamped);
  std::wstring path = ProgramDirectory() + L"\\ApHost.log";
  HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace k3307::standin
