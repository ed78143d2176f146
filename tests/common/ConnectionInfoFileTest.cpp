#include <gtest/gtest.h>

#include "common/ConnectionInfoFile.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/TestPaths.h"

namespace k3307 {
namespace {

using namespace connectinfo;
using test::DebugCapture;
using test::TempDir;

TEST(ConnectionInfoFile, LivesInTheGivenFolder) {
  TempDir dir;
  EXPECT_EQ(ConnectionInfoFile(dir.Path()).Path(), dir.Path() + L"\\ConnectInfo.ini");
  EXPECT_EQ(ConnectionInfoFileA("C:\\x").Path(), "C:\\x\\ConnectInfo.ini");
}

TEST(ConnectionInfoFile, ReadsEmptyWhenTheFileOrKeyIsMissing) {
  TempDir dir;
  ConnectionInfoFile file(dir.Path());
  EXPECT_EQ(file.Read(MainSection, StatusKey), L"");
  ASSERT_TRUE(file.Write(MainSection, SoftAPInfoKey, L"Y"));
  EXPECT_EQ(file.Read(MainSection, StatusKey), L"");
  EXPECT_EQ(file.Read(L"main", L"softapinfo"), L"Y") << "names match without regard to case";
}

TEST(ConnectionInfoFile, ValuesKeepUpTo255Units) {
  TempDir dir;
  ConnectionInfoFile file(dir.Path());
  for (std::size_t length : {255u, 256u, 400u}) {
    SCOPED_TRACE(length);
    ASSERT_TRUE(file.Write(WiFiSection, SsidKey, std::wstring(length, L's')));
    EXPECT_EQ(file.Read(WiFiSection, SsidKey), std::wstring(std::min<std::size_t>(length, 255), L's'));
  }
}

TEST(ConnectionInfoFile, AnsiReadsUseTheirDefaultAndBuffer) {
  TempDir dir;
  ConnectionInfoFileA inDir(std::string(dir.Path().begin(), dir.Path().end()));
  EXPECT_EQ(inDir.Read(WiFiSectionA, PasswordKeyA, "NULL", 64), "NULL");
  ASSERT_TRUE(inDir.Write(WiFiSectionA, PasswordKeyA, std::string(70, 'p')));
  EXPECT_EQ(inDir.Read(WiFiSectionA, PasswordKeyA, "NULL", 64), std::string(63, 'p'));
  EXPECT_EQ(inDir.Read(WiFiSectionA, PasswordKeyA, "NULL", 256), std::string(70, 'p'));
}

TEST(ConnectionInfoFile, RefusesLineBreaksThatWouldInjectKeys) {
  TempDir dir;
  ConnectionInfoFile file(dir.Path());
  ASSERT_TRUE(file.Write(WiFiSection, SsidNotUsingKey, L"Home"));
  for (const wchar_t* value : {L"Evil\r\nStatus=Y", L"a\nb", L"a\rb"}) {
    DebugCapture debug;
    EXPECT_FALSE(file.Write(WiFiSection, SsidNotUsingKey, value));
    EXPECT_NE(debug.Text().find("line break"), std::string::npos);
  }
  EXPECT_EQ(file.Read(WiFiSection, SsidNotUsingKey), L"Home") << "the old value stays";
  EXPECT_EQ(file.Read(WiFiSection, StatusKey), L"");
}

TEST(ConnectionInfoFile, RefusesAPathTheProfileFunctionsCannotAddress) {
  std::wstring deep = L"C:\\" + std::wstring(250, L'd');
  ConnectionInfoFile file(deep);
  DebugCapture debug;
  EXPECT_FALSE(file.Write(MainSection, StatusKey, L"Y"));
  EXPECT_EQ(file.Read(MainSection, StatusKey), L"");
  EXPECT_NE(debug.Text().find("path too long"), std::string::npos);
}

}  // namespace
}  // namespace k3307
