/*
 * Gives a test its own program folder and runs the driver there in a new process for every Run.
 * The constructor makes the folder levels and copies in the driver and the library; Run then turns
 * commands into a quoted command line and returns the debugger lines, while Read looks up what is
 * in the folder's information file. Failures are recorded without stopping the test, so later
 * steps still execute after one.
 */
#include "tests/devicelink/TvLinkProcess.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <cstdio>
#include <utility>

#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"
#include "tests/support/DebuggedProcess.h"

namespace k3307::test {
namespace {

constexpr DWORD RunTimeoutMs = 60000;

// The long-path form, so a test may build folders past the platform's usual limit.
std::wstring Long(const std::wstring& path) { return L"\\\\?\\" + path; }

}  // namespace

// FFolder starts from FDir's path, so FDir has to stay declared before it in the class.
TvLinkProcess::TvLinkProcess(const std::wstring& subfolder, const std::wstring& driverName)
    : FFolder(FDir.Path()), FDriverName(driverName) {
  for (std::size_t start = 0; start < subfolder.size();) {
    // The last level has no backslash after it, so the npos from find is capped to the text's
    // length. For "a\b" the levels are [0,1) and [2,3), then start becomes 4 and the loop ends. An
    // empty subfolder skips the loop.
    std::size_t end = std::min(subfolder.find(L'\\', start), subfolder.size());
    FFolder += L"\\" + subfolder.substr(start, end - start);
    if (!CreateDirectoryW(Long(FFolder).c_str(), nullptr)) ADD_FAILURE() << "cannot create " << ToAnsi(FFolder);
    start = end + 1;
  }
  for (const auto& [from, name, as] :
       {std::tuple{ProgramDirectory(), L"tvlink_driver.exe", FDriverName.c_str()},
        std::tuple{StageDirectory(), L"TvInterface.dll", L"TvInterface.dll"}}) {
    if (!CopyFileW((from + L"\\" + name).c_str(), Long(FFolder + L"\\" + as).c_str(), FALSE))
      ADD_FAILURE() << "cannot copy " << ToAnsi(name) << " into " << ToAnsi(FFolder);
  }
}

// Through the UTF-16 call: the folder's name may be one the ANSI code page cannot spell.
std::string TvLinkProcess::Read(const char* section, const char* key) const {
  // The default text lets a test tell an absent key from one that is present but empty.
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), L"(missing)", value, 1024,
                           InfoFile().c_str());
  return ToAnsi(value);
}

// The commands are quoted but not encoded here, so callers pass their values through DriverValue
// first.
std::vector<std::string> TvLinkProcess::Run(const std::vector<std::wstring>& commands) const {
  std::wstring commandLine = Quoted(FFolder + L"\\" + FDriverName);
  for (const auto& command : commands) commandLine += L" " + Quoted(command);
  DebuggedProcess process(commandLine, FDir.Path());
  EXPECT_TRUE(process.Started());
  EXPECT_TRUE(process.WaitForExit(RunTimeoutMs));
  EXPECT_EQ(process.ExitCode(), 0u) << process.Text();
  return process.Lines();
}

// Escapes what would upset the driver's parsing: "a b|" becomes "a%20b%7C". Bars meant to separate
// fields must therefore be added after each field is encoded. The unsigned type keeps bytes above
// 127 from comparing as negative and so falling under the space test.
std::wstring DriverValue(const std::string& value) {
  std::wstring encoded;
  for (unsigned char c : value) {
    if (c == '%' || c == '|' || c == '"' || c <= ' ') {
      wchar_t escape[4];
      std::swprintf(escape, 4, L"%%%02X", c);
      encoded += escape;
    } else {
      encoded += static_cast<wchar_t>(c);
    }
  }
  return encoded;
}

}  // namespace k3307::test
