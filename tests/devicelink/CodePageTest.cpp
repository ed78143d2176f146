// Cases that need a double-byte ANSI code page: this program runs with a Japanese locale
// (see CMakeLists.txt), and so do the processes it starts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/devicelink/SimulatedTablet.h"
#include "tests/devicelink/TvLinkProcess.h"

namespace k3307 {
namespace {

using test::SimulatedTablet;
using test::TvLinkProcess;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Two folders of 55 characters take 221 bytes here, so the program directory passes the
// 255 bytes an ANSI buffer would hold, while the connection info file's UTF-16 path stays
// well within what the profile functions address. The names start at an even and at an
// odd byte, where an ANSI module name cut before a double-byte character once came back
// one byte short and looked complete.
TEST(ProgramDirectory, AcceptsADirectoryLongerThanAnAnsiBuffer) {
  if (GetACP() != 932) GTEST_SKIP() << "no Japanese locale to run in (the system's locale sources are missing)";
  for (const wchar_t* lead : {L"", L"a"}) {
    SCOPED_TRACE(testing::Message() << "lead \"" << lead << "\"");
    SimulatedTablet tablet;
    tablet.AddDevice({L"K3307", L"K3307"});
    const std::wstring name(55, L'\u3042');
    TvLinkProcess process(lead + name + L"\\" + name);
    auto lines = process.Run({L"pid", L"wifi=Home|p|WPA", L"connectid=x"});
    EXPECT_THAT(lines, Not(Contains(HasSubstr("refused the program directory"))));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("GetSystemPID -> null"))));
    EXPECT_EQ(process.Read("WiFi", "SSID"), "Home");
    EXPECT_EQ(process.Read("Information", "ConnectID"), "x");
    EXPECT_NE(process.Read("Information", "SystemPID"), "(missing)");
    auto objects = tablet.Objects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(test::ReadFileBytes(objects[0].DataFile), test::ReadFileBytes(process.InfoFile())) << "the whole file, sent";
  }
}

}  // namespace
}  // namespace k3307
