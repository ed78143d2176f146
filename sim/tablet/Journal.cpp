#include "sim/tablet/Journal.h"

#include <windows.h>

#include "common/TextConversion.h"

namespace k3307::tablet {

void Journal(const Settings& settings, const std::wstring& line) {
  if (settings.JournalPath().empty()) return;
  std::string bytes = ToUtf8(line + L"\n");
  HANDLE file = CreateFileW(settings.JournalPath().c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

}  // namespace k3307::tablet
