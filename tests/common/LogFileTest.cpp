#include <gtest/gtest.h>
#include <windows.h>

#include "common/LogFile.h"
#include "common/UniqueHandle.h"
#include "tests/support/TestPaths.h"

namespace k3307 {
namespace {

TEST(LogFile, AppendsBehindWhatIsThereWhileOthersHoldTheFile) {
  test::TempDir dir;
  std::wstring path = dir.File(L"some.log");
  ASSERT_TRUE(AppendToLog(path, "first\r\n"));
  // A reader that lets others write and delete, as a person's viewer or a test does.
  UniqueHandle reader = OwnHandle(CreateFileW(path.c_str(), GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(AppendToLog(path, "second\n"));
  reader.reset();
  EXPECT_EQ(test::ReadFileBytes(path), "first\r\nsecond\n");
}

TEST(LogFile, AFileThatCannotBeOpenedIsReported) {
  test::TempDir dir;
  EXPECT_FALSE(AppendToLog(dir.File(L"no such folder\\some.log"), "line\n"));
}

}  // namespace
}  // namespace k3307
