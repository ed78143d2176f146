/*
 * Opens the log for one append and closes it on return, so no handle is held between calls.
 */
#include "common/LogFile.h"

#include <windows.h>

#include "common/UniqueHandle.h"

namespace k3307 {

bool AppendToLog(const std::wstring& path, std::string_view text) {
  // Append access without general write access puts each write at the file's current end, even
  // with several writers.
  UniqueHandle file = OwnHandle(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

}  // namespace k3307
