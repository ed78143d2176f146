/*
 * Copies the staged program folder into a test's own temporary folder. The constructor creates the
 * requested subfolders one level at a time and then lets CopyTree fill the innermost one.
 */
#include "tests/support/StagedFolder.h"

#include <windows.h>

#include <algorithm>

namespace k3307::test {

void CopyTree(const std::wstring& from, const std::wstring& to) {
  CreateDirectoryW(to.c_str(), nullptr);
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((from + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      CopyTree(from + L"\\" + name, to + L"\\" + name);
    else
      CopyFileW((from + L"\\" + name).c_str(), (to + L"\\" + name).c_str(), FALSE);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

StagedFolder::StagedFolder(const std::wstring& subfolders) : FProgram(FDir.Path()) {
  // For L"a\\b", `end` is 1 and then 3 (npos cut to the size), creating `a` and then `a\b`. An
  // empty string skips the loop, so the copy lands directly in FDir.
  for (std::size_t start = 0; start < subfolders.size();) {
    std::size_t end = std::min(subfolders.find(L'\\', start), subfolders.size());
    FProgram += L"\\" + subfolders.substr(start, end - start);
    CreateDirectoryW(FProgram.c_str(), nullptr);
    start = end + 1;
  }
  CopyTree(StageDirectory(), FProgram);
}

}  // namespace k3307::test
