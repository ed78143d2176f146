#pragma once
#include <string>

#include "tests/support/TestPaths.h"

namespace k3307::test {

// A private copy of the staged program folder for one process-level test, so that the
// connection info file and the stand-ins' settings of one case never leak into another.
class StagedFolder {
 public:
  // `subfolders`: the program folder's path below the test's own folder, for example
  // L"用户 Юрий\\K3307 Linkwright" for a name that the ANSI code page cannot spell.
  explicit StagedFolder(const std::wstring& subfolders = L"");

  const std::wstring& Path() const { return FProgram; }
  std::wstring File(const std::wstring& name) const { return FProgram + L"\\" + name; }
  std::wstring Builder() const { return File(L"builder.exe"); }

 private:
  TempDir FDir;
  std::wstring FProgram;
};

void CopyTree(const std::wstring& from, const std::wstring& to);

}  // namespace k3307::test
