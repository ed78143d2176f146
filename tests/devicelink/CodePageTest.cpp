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

// Two folders of 55 characters take 221 bytes here, so the program directory passes 255
// bytes while its path stays short enough to start a program from (and each name within
// what a Linux file system holds). The names start at an even and at an odd byte: the
// name from GetModuleFileNameA, cut at its buffer's end before a double-byte character,
// once came back one byte short and looked complete.
TEST(ProgramDirectory, RefusesADirectoryTooLongForItsBuffer) {
  if (GetACP() != 932) GTEST_SKIP() << "no Japanese locale to run in (the system's locale sources are missing)";
  for (const wchar_t* lead : {L"", L"a"}) {
    SCOPED_TRACE(testing::Message() << "lead \"" << lead << "\"");
    SimulatedTablet tablet;
    tablet.AddDevice({L"K3307", L"K3307"});
    const std::wstring name(55, L'\u3042');
    TvLinkProcess process(lead + name + L"\\" + name);
    auto lines = process.Run({L"wifi=Home|p|WPA", L"connectid=x", L"pid"});
    EXPECT_THAT(lines, Contains(HasSubstr("refused the program directory")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("Windows Portable Device")))) << "nothing sent";
    EXPECT_THAT(lines, Contains(HasSubstr("GetSystemPID -> ")));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("GetSystemPID -> null")))) << "the identity is still handed out";
    EXPECT_FALSE(test::FileExists(process.InfoFile()));
    EXPECT_TRUE(tablet.Objects().empty());
  }
}

}  // namespace
}  // namespace k3307
