#pragma once
#include <string>

#include "tests/support/TestPaths.h"

namespace k3307::test {

// A private copy of the staged program folder for one process-level test, so that the
// connection info file and the stand-ins' settings of one case never leak into another.
class StagedFolder {
 public:
  StagedFolder();

  const std::wstring& Path() const { return FDir.Path(); }
  std::wstring File(const std::wstring& name) const { return FDir.File(name); }
  std::wstring Builder() const { return File(L"builder.exe"); }

 private:
  TempDir FDir;
};

void CopyTree(const std::wstring& from, const std::wstring& to);

}  // namespace k3307::test
