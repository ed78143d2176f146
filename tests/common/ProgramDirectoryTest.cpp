/*
 * Checks the cut at the last backslash on literal paths, then compares ProgramDirectory with the
 * same cut made on this executable's own module path.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "common/ProgramDirectory.h"

namespace k3307 {
namespace {

TEST(ProgramDirectory, CutsBeforeTheLastBackslash) {
  struct Case { const wchar_t* path; const wchar_t* directory; } cases[] = {
      {L"C:\\Program Files\\K3307\\builder.exe", L"C:\\Program Files\\K3307"},
      {L"C:\\builder.exe", L"C:"},
      {L"builder.exe", L"builder.exe"},
      {L"\\\\server\\share\\a\\", L"\\\\server\\share\\a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path);
    // Without a backslash the path comes back whole; with a trailing one only that backslash goes.
    EXPECT_EQ(DirectoryOf(std::wstring(c.path)), c.directory);
  }
}

TEST(ProgramDirectory, IsTheFolderOfThisExecutable) {
  wchar_t module[MAX_PATH];
  ASSERT_GT(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
  std::wstring expected(module);
  // The backslash's index used as the new length drops the backslash too.
  expected.resize(expected.rfind(L'\\'));
  EXPECT_EQ(ProgramDirectory(), expected);
  EXPECT_NE(ProgramDirectory().back(), L'\\');
}

}  // namespace
}  // namespace k3307
