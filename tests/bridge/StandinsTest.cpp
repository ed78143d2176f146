/*
 * Runs a board library and two programs from copies in a temporary folder and checks what they
 * answer, write and report. The two fixtures copy the staged binaries in SetUp, so the ini and log
 * files a test reads lie beside its own copies. Settings travel through those ini files: a test
 * writes one, or has a program write it, before the call that depends on it. Results come back as
 * exit codes, return values, log text, a broadcast window message and captured debugger output.
 */
#include <gtest/gtest.h>
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstdint>
#include <string>
#include <thread>

#include "bridge/BoardWmiCalls.h"
#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"
#include "common/UniqueHandle.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/DebuggedProcess.h"
#include "tests/support/TestPaths.h"

namespace k3307::test {
namespace {

// Quotes the program path, since the folder may contain blanks, but passes the arguments on as
// they stand. A program still running after 20 seconds fails the test without ending it:
// googletest's ASSERT macros need a void function, and this one returns the exit code.
DWORD RunToEnd(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder) {
  DebuggedProcess process(Quoted(program) + L" " + arguments, folder);
  EXPECT_TRUE(process.WaitForExit(20000));
  return process.ExitCode();
}

// The default "(missing)" tells an absent key from an empty value. The buffer holds 255 characters
// and the terminator, so a longer value comes back cut.
std::wstring Profile(const std::wstring& path, const wchar_t* section, const std::wstring& key) {
  wchar_t value[256] = {};
  GetPrivateProfileStringW(section, key.c_str(), L"(missing)", value, 256, path.c_str());
  return value;
}

// A hidden top-level window that keeps the board events it receives.
class EventWindow {
 public:
  EventWindow() {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = &EventWindow::Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"K3307BoardEventTest";
    RegisterClassW(&windowClass);
    // A null parent makes this a top-level window. A message-only window would be passed over by a
    // broadcast.
    FWindow = CreateWindowW(L"K3307BoardEventTest", L"board events", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    // The system gives every process the same number for the same name, which is how a message
    // sent by another program is recognised here.
    FMessage = RegisterWindowMessageW(board::BroadcastMessageName);
  }
  ~EventWindow() { DestroyWindow(FWindow); }

  // Pumps messages until a board event arrives; -1 when none came.
  std::int64_t WaitForEvent(DWORD milliseconds) {
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 0x20, or 32 ms.
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The thread's other top-level windows (Wine gives it an input-method window) get
        // the broadcast too.
        if (message.message == FMessage && message.hwnd == FWindow) return static_cast<std::int64_t>(message.lParam);
        DispatchMessageW(&message);
      }
      Sleep(20);
    }
    return -1;
  }

 private:
  // Board events are picked out in WaitForEvent before dispatch, so nothing is handled here.
  // PeekMessageW returns posted messages; a sent one would come straight to this procedure and not
  // count as an event.
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    return DefWindowProcW(window, message, w, l);
  }

  HWND FWindow = nullptr;
  UINT FMessage = 0;
};

class BoardStandin : public testing::Test {
 protected:
  // A failed assertion in SetUp keeps googletest from running the test body, so no test works with
  // half of the pair.
  void SetUp() override {
    for (const wchar_t* name : {L"BoardEvent.exe", L"BoardWmi.dll"})
      ASSERT_TRUE(CopyFileW((StageDirectory() + L"\\" + name).c_str(), folder.File(name).c_str(), FALSE));
  }

  DWORD BoardEvent(const std::wstring& arguments) {
    return RunToEnd(folder.File(L"BoardEvent.exe"), arguments, folder.Path());
  }

  TempDir folder;
};

TEST_F(BoardStandin, BoardEventSetsTheStateTheBoardAnswersWith) {
  // The window has to exist before the program runs, because a broadcast reaches just the windows
  // present at that moment. The event then waits in this thread's queue until WaitForEvent pumps
  // it.
  EventWindow window;
  ASSERT_EQ(BoardEvent(L"-status 1 -result 0x20 -open 0 0xB3"), 0u);
  EXPECT_EQ(window.WaitForEvent(5000), 0xB3);

  UniqueLibrary board(LoadLibraryW(folder.File(L"BoardWmi.dll").c_str()));
  ASSERT_NE(board, nullptr);
  auto open = Resolve<board::TvWMI_OpenProc>(board.get(), "TvWMI_Open");
  auto status = Resolve<board::TvWMI_GetDeviceStatusProc>(board.get(), "TvWMI_GetDeviceStatus");
  auto control = Resolve<board::TvWMI_DeviceControlProc>(board.get(), "TvWMI_DeviceControl");
  ASSERT_TRUE(open && status && control);
  // 77 is none of the configured statuses, so a word that was written can be told from one left
  // alone.
  std::uint32_t word = 77;
  // An open that answers false still counts as the opening call: the status and control calls
  // below get their configured answers, 1 and 0x20.
  EXPECT_FALSE(open());
  status(board::DeviceStatusCode, &word);
  EXPECT_EQ(word, 1u);
  EXPECT_EQ(control(board::SwitchToAndroidCode, 0), 0x20);

  // Without a status the board leaves the word alone.
  ASSERT_EQ(BoardEvent(L"-status none -open 1"), 0u);
  EXPECT_EQ(window.WaitForEvent(300), -1) << "no event without a code";
  word = 77;
  // The library has stayed loaded since the first run, yet the open now succeeds, so a new setting
  // must take effect without a reload.
  EXPECT_TRUE(open());
  status(board::DeviceStatusCode, &word);
  EXPECT_EQ(word, 77u);
}

// The board is opened first and asked only what its contract names, on one thread: any
// other call is reported and refused, and leaves the status word alone.
TEST_F(BoardStandin, CallsThatBreakTheContractAreRefused) {
  // The configured answers differ from the refusals: a control call gives 32 when accepted and -1
  // when refused, and the status word becomes 1 or stays 77.
  WriteFileBytes(folder.File(L"BoardWmi.ini"), "[Board]\r\nOpen=1\r\nStatus=1\r\nControlResult=32\r\n");
  UniqueLibrary board(LoadLibraryW(folder.File(L"BoardWmi.dll").c_str()));
  ASSERT_NE(board, nullptr);
  auto open = Resolve<board::TvWMI_OpenProc>(board.get(), "TvWMI_Open");
  auto registerEvent = Resolve<board::TvWMI_RegisterEventProc>(board.get(), "TvWMI_RegisterEvent");
  auto status = Resolve<board::TvWMI_GetDeviceStatusProc>(board.get(), "TvWMI_GetDeviceStatus");
  auto control = Resolve<board::TvWMI_DeviceControlProc>(board.get(), "TvWMI_DeviceControl");
  ASSERT_TRUE(open && registerEvent && status && control);
  // Has to start before the first breach, because the reports of the whole sequence are checked
  // together further down.
  DebugCapture capture;

  std::uint32_t word = 77;
  status(board::DeviceStatusCode, &word);
  EXPECT_EQ(control(board::SwitchToAndroidCode, 0), -1);
  registerEvent();
  EXPECT_EQ(word, 77u);

  // From here on the board is open, so each refused call below has a fault of its own: a wrong
  // device, no status word, an unknown code, a wrong argument or another thread.
  ASSERT_TRUE(open());
  status(0xB0000001, &word);
  status(board::DeviceStatusCode, nullptr);
  EXPECT_EQ(word, 77u);
  EXPECT_EQ(control(0xC0003000, 0), -1);
  // The code itself belongs to the contract; it is the argument 1 that gets the call refused.
  EXPECT_EQ(control(board::DisplayOffCode, 1), -1);
  // Starts at 1 so that the 0 expected below can come just from the refused call. The join makes
  // the result readable here and puts the report into the capture before its text is taken.
  std::uint8_t openedElsewhere = 1;
  std::thread([&] { openedElsewhere = open(); }).join();
  EXPECT_EQ(openedElsewhere, 0);

  std::string text = capture.Text();
  // The texts stop before parts that vary from run to run, such as the number of the calling
  // thread.
  for (const char* breach : {"TvWMI_GetDeviceStatus before TvWMI_Open", "TvWMI_DeviceControl before TvWMI_Open",
                             "TvWMI_RegisterEvent before a TvWMI_Open that succeeded",
                             "TvWMI_GetDeviceStatus of the device 0xb0000001",
                             "TvWMI_GetDeviceStatus without a status word", "TvWMI_DeviceControl 0xc0003000 with the argument 0",
                             "TvWMI_DeviceControl 0xc0002000 with the argument 1", "TvWMI_Open called on thread"}) {
    SCOPED_TRACE(breach);
    EXPECT_NE(text.find(std::string("[BoardWmi] contract breach: ") + breach), std::string::npos) << text;
  }
  // Asked as the contract says, it answers.
  registerEvent();
  status(board::DeviceStatusCode, &word);
  EXPECT_EQ(word, 1u);
  EXPECT_EQ(control(board::SwitchToAndroidCode, 0), 32);
  // A second mention of the name would put the last position after the first. The refused call
  // must therefore leave no line with that name in the log, although the debugger got its report.
  EXPECT_EQ(ReadFileBytes(folder.File(L"BoardWmi.log")).find("TvWMI_RegisterEvent") ,
            ReadFileBytes(folder.File(L"BoardWmi.log")).rfind("TvWMI_RegisterEvent"))
      << "only the call after the open is taken";
}

TEST_F(BoardStandin, BoardEventRefusesWhatItCannotUse) {
  // Also when a usable setting comes before what is refused: nothing is written.
  for (const wchar_t* arguments : {L"-status", L"-status x", L"-bogus", L"0xB3 0xB4", L"-open",
                                   L"-status 1 -bogus", L"-open 0 -result"}) {
    SCOPED_TRACE(testing::Message() << arguments);
    EXPECT_EQ(BoardEvent(arguments), 2u);
  }
  // One check after the loop covers all seven command lines, since they share a folder that starts
  // without this file.
  EXPECT_FALSE(FileExists(folder.File(L"BoardWmi.ini")));
}

// Here the ini file carries data both ways: -GetDevices writes the adapter list into it, and
// -StartSoftAP reads its settings from it.
class ApHostStandin : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CopyFileW((StageDirectory() + L"\\ApHost.exe").c_str(), folder.File(L"ApHost.exe").c_str(), FALSE));
  }

  DWORD ApHost(const std::wstring& arguments) { return RunToEnd(folder.File(L"ApHost.exe"), arguments, folder.Path()); }
  std::string Log() const { return ReadFileBytes(folder.File(L"ApHost.log")); }

  TempDir folder;
};

TEST_F(ApHostStandin, GetDevicesListsTheAdaptersWithoutTheOpeningBrace) {
  ASSERT_EQ(ApHost(L"-GetDevices"), 0u);
  std::wstring ini = folder.File(L"ApHost.ini");

  // The call fails when the buffer is too small, and the assertion below reports that instead of
  // growing it. The adapter records and their strings lie inside this buffer, so it has to outlive
  // the loop.
  ULONG bytes = 64 * 1024;
  std::string buffer(bytes, '\0');
  auto* first = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
  ASSERT_EQ(GetAdaptersAddresses(AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                 nullptr, first, &bytes),
            static_cast<ULONG>(ERROR_SUCCESS));
  int index = 0;
  for (auto* adapter = first; adapter; adapter = adapter->Next) {
    // Loopback adapters take no number. With a loopback second among three adapters, the other two
    // are 0 and 1 and Count is 2.
    if (adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK) continue;
    SCOPED_TRACE(index);
    std::wstring id = ToWide(adapter->AdapterName);
    EXPECT_EQ(Profile(ini, L"Info", std::to_wstring(index)), adapter->Description);
    // Just the opening brace goes: "{1234}" is stored as "1234}". For an empty name id[0] is the
    // terminator, so the substring starts at 0 and stays empty.
    EXPECT_EQ(Profile(ini, L"Info", std::to_wstring(index) + L"-ID"), id.substr(id[0] == L'{' ? 1 : 0));
    ++index;
  }
  EXPECT_EQ(Profile(ini, L"Info", L"Count"), std::to_wstring(index));
}

// The settings of one adapter that -GetDevices listed, chosen by SetSoftAPInfo.
const std::string ListedAdapter = "[Info]\r\nCount=1\r\n0=Wireless\r\n0-ID=1234}\r\nIndex=0\r\nIndexName=Wireless\r\n";

// These runs are proper calls that fail at their work, hence exit code 1 and not the 2 of a
// contract breach. The first two cases list no adapter and still get the message about their key
// or SSID, so those settings have to be checked before the adapter.
TEST_F(ApHostStandin, LogsWhyNoAccessPointCameUp) {
  struct Case {
    const char* label;
    std::string settings;
    std::wstring arguments;
    DWORD exitCode;
    std::string logged;
  } cases[] = {
      {"a key too short", "[Info]\r\nSSID=K3307-NO-CONNECT\r\nKey=short\r\n", L"-StartSoftAP", 1,
       "-StartSoftAP: [Info] Key must be a passphrase of 8 to 63 printable ASCII characters"},
      {"no SSID", "[Info]\r\nKey=P0123456789\r\n", L"-StartSoftAP", 1, "-StartSoftAP: [Info] SSID must hold"},
      // Wine's WLAN service has no hosted network.
      {"no hosted network", ListedAdapter + "SSID=K3307-NO-CONNECT\r\nKey=P0123456789\r\n", L"-StartSoftAP", 1,
       "-StartSoftAP: wlanapi.dll has no WlanHostedNetworkSetProperty"},
      {"stop with none running", "", L"-StopSoftAP", 1, "-StopSoftAP: no access point of ApHost.exe is running"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Without this a message from the case before could satisfy the search. There is no log on the
    // first pass, so the result is ignored.
    DeleteFileW(folder.File(L"ApHost.log").c_str());
    WriteFileBytes(folder.File(L"ApHost.ini"), c.settings);
    EXPECT_EQ(ApHost(c.arguments), c.exitCode);
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
  }
}

// The host is started in its own folder with one of its switches, and starts an access
// point only on an adapter it listed: anything else is reported to the debugger and in
// its log, and refused with exit code 2 before any work.
TEST_F(ApHostStandin, CallsThatBreakTheContractAreRefused) {
  // Keeps the SSID and key acceptable, so that a -StartSoftAP case is refused for its adapter and
  // does not end earlier with exit code 1.
  const std::string wellFormed = "SSID=K3307-NO-CONNECT\r\nKey=P0123456789\r\n";
  // An adapter counts as listed when its index is below Count and its name matches the entry
  // there. With Count=1, Index=1 is out of range, while Index=0 with the name Wired fails on the
  // name. A missing Count is reported as 0.
  struct Case {
    const char* label;
    std::string settings;
    std::wstring arguments;
    bool inOwnFolder;
    std::string breach;
  } cases[] = {
      {"an unknown switch", "", L"-Start", true, "unknown command line: \"-Start\""},
      {"another working folder", "", L"-GetDevices", false, "started in the working folder"},
      {"no adapter listed", "[Info]\r\nIndex=0\r\nIndexName=NULL\r\n" + wellFormed, L"-StartSoftAP", true,
       "-StartSoftAP for the adapter Index=\"0\" IndexName=\"NULL\", which -GetDevices did not list (Count=0)"},
      {"an index beyond the list", "[Info]\r\nCount=1\r\n0=Wireless\r\nIndex=1\r\nIndexName=Wireless\r\n" + wellFormed,
       L"-StartSoftAP", true, "Index=\"1\" IndexName=\"Wireless\", which -GetDevices did not list (Count=1)"},
      {"another adapter's name", "[Info]\r\nCount=1\r\n0=Wireless\r\nIndex=0\r\nIndexName=Wired\r\n" + wellFormed,
       L"-StartSoftAP", true, "IndexName=\"Wired\", which -GetDevices did not list"},
  };
  // The program is started by its full path from here, yet its log is still expected in its own
  // folder.
  TempDir elsewhere;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DeleteFileW(folder.File(L"ApHost.log").c_str());
    WriteFileBytes(folder.File(L"ApHost.ini"), c.settings);
    // Started directly and not through ApHost(), because the cases need the captured debugger text
    // and a choice of working folder.
    DebuggedProcess process(Quoted(folder.File(L"ApHost.exe")) + L" " + c.arguments,
                            c.inOwnFolder ? folder.Path() : elsewhere.Path());
    ASSERT_TRUE(process.WaitForExit(20000));
    EXPECT_EQ(process.ExitCode(), 2u);
    std::string reported = process.Text();
    EXPECT_NE(reported.find("[ApHost] contract breach: "), std::string::npos) << reported;
    // Searched for apart from the prefix, since some expected texts begin in the middle of the
    // reported line.
    EXPECT_NE(reported.find(c.breach), std::string::npos) << reported;
    EXPECT_NE(Log().find("contract breach: "), std::string::npos) << Log();
    EXPECT_NE(Log().find(c.breach), std::string::npos) << Log();
    EXPECT_EQ(ReadFileBytes(folder.File(L"ApHost.ini")), c.settings) << "nothing was listed";
  }
}

}  // namespace
}  // namespace k3307::test
