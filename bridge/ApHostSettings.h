#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace k3307::bridge {

// [Info] of "ApHost.ini" in the program folder, the file the bridge and the access-point
// host trade their data through (common/ApHostContract.h).
class ApHostSettings {
 public:
  explicit ApHostSettings(const std::wstring& programDirectory);

  const std::wstring& Path() const { return FPath; }

  // At most 127 characters.
  std::wstring Read(const std::wstring& key, const wchar_t* fallback) const;
  int ReadInt(const wchar_t* key, int fallback) const;
  // The names of the keys the section holds, in file order.
  std::vector<std::wstring> KeyNames() const;
  // The profile function's result. A value with a line break is refused (it would turn
  // into keys of its own), as is a path WritePrivateProfileStringW cannot address.
  BOOL Write(const wchar_t* key, const std::wstring& value) const;

 private:
  std::wstring FPath;
};

}  // namespace k3307::bridge
