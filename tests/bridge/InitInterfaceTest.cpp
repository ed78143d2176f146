/*
 * Checks what InitInterface loads, reports and registers with different sets of libraries beside
 * the driver. The table test puts a chosen set into a fresh folder, runs the operations and
 * compares result lines, message boxes and debugger lines. Two further tests vary the board's
 * answer to the open call and plant libraries outside the program folder. PutLibraries is the
 * common set-up and has to come before Run, because the driver finds the folder as it stands at
 * that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TextConversion.h"
#include "tests/bridge/BridgeFolder.h"

namespace k3307::test {
namespace {

// The boxes about the board and the device link carry this title; the one about a function not
// found has an empty title.
constexpr char Title[] = "K3307 Linkwright";

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Flags to be combined with |. Scanner and ScannerWithoutScan fill the same file name, so a case
// picks one of them; given both, the fake would be copied last and replace the real library. All
// therefore leaves the fake out.
enum Library : unsigned {
  Board = 1,
  DeviceLink = 2,
  Scanner = 4,
  ScannerWithoutScan = 8,
  All = Board | DeviceLink | Scanner,
};

// The results and boxes must match completely and in order, whereas the lines are looked up among
// whatever else the debugger received.
struct Case {
  const char* label;
  unsigned libraries;
  std::string boardSettings;
  std::wstring operations;
  std::vector<std::string> results;
  std::vector<ShownBox> boxes;
  // Each written exactly once.
  std::vector<std::string> lines;
};

void PutLibraries(BridgeFolder& folder, unsigned libraries) {
  // Goes in whatever the flags say, so the cases differ only in the libraries under test.
  folder.Staged(L"wlanapi.dll");
  if (libraries & Board) folder.Staged(L"BoardWmi.dll");
  if (libraries & DeviceLink) folder.Staged(L"TvInterface.dll");
  if (libraries & Scanner) folder.Staged(L"WlanScout.dll");
  if (libraries & ScannerWithoutScan) folder.Fake(L"noscan\\WlanScout.dll", L"WlanScout.dll");
}

TEST(InitInterface, LoadsAndReportsEachLibrary) {
  const std::wstring loaded = L" loaded TvInterface.dll loaded WlanScout.dll registrations";
  // The rows show how far start-up gets. Without BoardWmi.dll nothing else is loaded and the
  // answer is 0. A board that does not open costs the registration and a box, but the answer stays
  // 1. Without TvInterface.dll the answer is 0 although the board has already registered once. A
  // scanner that is absent or lacks Scan does not change the answer. Two init calls register
  // twice, yet report the scanner's trouble once.
  const Case cases[] = {
      {"every library present", All, "", L"init" + loaded,
       {"InitInterface=1", "loaded TvInterface.dll=1", "loaded WlanScout.dll=1", "registrations=1"},
       {}, {}},
      {"BoardWmi.dll missing", DeviceLink | Scanner, "", L"init" + loaded,
       {"InitInterface=0", "loaded TvInterface.dll=0", "loaded WlanScout.dll=0", "registrations=0"},
       {{Title, "Can't load BoardWmi.dll"}}, {}},
      {"the board does not open", All, "[Board]\r\nOpen=0\r\n", L"init" + loaded,
       {"InitInterface=1", "loaded TvInterface.dll=1", "loaded WlanScout.dll=1", "registrations=0"},
       {{Title, "TvWMI_Open Fail !!"}}, {}},
      {"TvInterface.dll missing", Board | Scanner, "", L"init" + loaded,
       {"InitInterface=0", "loaded TvInterface.dll=0", "loaded WlanScout.dll=0", "registrations=1"},
       {{Title, "Can't load TvInterface.dll"}}, {}},
      {"WlanScout.dll missing", Board | DeviceLink, "", L"init" + loaded,
       {"InitInterface=1", "loaded TvInterface.dll=1", "loaded WlanScout.dll=0", "registrations=1"},
       {}, {"WlanScoutManger fault:Can't find WlanScout.dll\n"}},
      {"Scan missing: the scanner is unloaded again", Board | DeviceLink | ScannerWithoutScan, "",
       L"init" + loaded,
       {"InitInterface=1", "loaded TvInterface.dll=1", "loaded WlanScout.dll=0", "registrations=1"},
       {{"", "GetProc fault:Scan"}}, {"GetProc fault:Scan\n"}},
      {"called twice: one scanner binding", Board | DeviceLink | ScannerWithoutScan, "",
       L"init init registrations", {"InitInterface=1", "InitInterface=1", "registrations=2"},
       {{"", "GetProc fault:Scan"}}, {"GetProc fault:Scan\n"}},
      {"called twice without a scanner", Board | DeviceLink, "", L"init init",
       {"InitInterface=1", "InitInterface=1"}, {}, {"WlanScoutManger fault:Can't find WlanScout.dll\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    BridgeFolder folder;
    PutLibraries(folder, c.libraries);
    if (!c.boardSettings.empty()) folder.Write(L"BoardWmi.ini", c.boardSettings);
    DriverRun run = folder.Run(c.operations);
    ASSERT_TRUE(run.Ended);
    EXPECT_EQ(run.ExitCode, 0u);
    EXPECT_EQ(run.Results, c.results);
    EXPECT_EQ(run.Boxes, c.boxes);
    // Exactly one, so a second init that reported the same trouble again would fail the case.
    for (const auto& line : c.lines) EXPECT_EQ(Count(run.Lines, line), 1u) << line;
    EXPECT_GE(Count(run.Lines, "[K3307] Program directory: " + ToAnsi(folder.Path())), 1u);
  }
}

// The board answers its open call with one byte; any byte but 0 opens it, 0xFF (true in
// some languages) included.
TEST(InitInterface, RegistersForBoardEventsOnlyWhenTheBoardOpens) {
  struct Case {
    const char* open;
    bool opens;
  } cases[] = {{"1", true}, {"0", false}, {"0xFF", true}, {"0xFE", true}, {"0x80", true}, {"2", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    BridgeFolder folder;
    PutLibraries(folder, All);
    folder.Write(L"BoardWmi.ini", std::string("[Board]\r\nOpen=") + c.open + "\r\n");
    DriverRun run = folder.Run(L"init");
    std::string log = ReadFileBytes(folder.File(L"BoardWmi.log"));
    // Proves that the board was asked at all; otherwise an absent registration could simply mean
    // that it was not loaded.
    EXPECT_NE(log.find("TvWMI_Open -> "), std::string::npos);
    EXPECT_EQ(log.find("TvWMI_RegisterEvent") != std::string::npos, c.opens) << log;
    // A box belongs to the refused open alone: none may appear when the board opens.
    EXPECT_EQ(run.Boxes.empty(), c.opens);
  }
}

// A library planted in the working directory or on PATH is never taken for one of ours.
TEST(InitInterface, LoadsLibrariesOnlyFromTheProgramFolder) {
  BridgeFolder folder;
  // BoardWmi.dll is left out here but present in the planted folder, so a search that went beyond
  // the program folder would find it and init would answer 1.
  PutLibraries(folder, DeviceLink | Scanner);
  BridgeFolder planted;
  PutLibraries(planted, All);
  wchar_t path[32767] = {};
  GetEnvironmentVariableW(L"PATH", path, 32767);
  std::wstring savedPath = path;
  SetEnvironmentVariableW(L"PATH", (planted.Path() + L";" + savedPath).c_str());
  // The planted folder is both the working directory and the first entry of PATH, so one run
  // covers both ways in.
  DriverRun run = folder.Run(L"init", 60000, planted.Path());
  // PATH belongs to the whole test process and has to be put back before later tests start their
  // drivers.
  SetEnvironmentVariableW(L"PATH", savedPath.c_str());
  EXPECT_EQ(run.Result("InitInterface="), "0");
  EXPECT_EQ(run.Boxes, (std::vector<ShownBox>{{Title, "Can't load BoardWmi.dll"}}));
  EXPECT_FALSE(FileExists(planted.File(L"BoardWmi.log"))) << "the planted board was called";
}

}  // namespace
}  // namespace k3307::test
