#pragma once
#include <string>

namespace k3307::test {

// The staged program folder of this build (test programs sit beside it).
std::wstring StageDirectory();
// A fresh, empty folder for one test, under the build's scratch folder; removed by the
// owner of the returned TempDir.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::wstring& Path() const { return FPath; }
  std::wstring File(const std::wstring& name) const { return FPath + L"\\" + name; }

 private:
  std::wstring FPath;
};

void WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::wstring& path);
bool FileExists(const std::wstring& path);
void RemoveTree(const std::wstring& path);

}  // namespace k3307::test
