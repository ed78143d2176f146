// Start to the first painted welcome page, against an empty window's start to its first
// paint: both under this Wine, measured the same way off the screen, taking turns. The
// wizard starts as on a new PC (no connection info file), where it shows the welcome page.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/app/ScreenSamples.h"
#include "bench/app/WizardProcesses.h"
#include "bench/effects/Timing.h"
#include "common/ProgramDirectory.h"
#include "tests/support/StagedFolder.h"

using namespace k3307;

namespace {

constexpr int Runs = 10;
constexpr DWORD SettleMilliseconds = 4000;
constexpr DWORD PaintTimeout = 60000;

struct Program {
  const char* name;
  std::wstring commandLine;
  std::wstring directory;
  std::function<void()> prepare;             // before each start
  std::function<void(HANDLE process)> end;  // after each run
  std::vector<COLORREF> painted;
};

HANDLE Start(const Program& program) { return bench::StartProcess(program.commandLine, program.directory); }

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from the start until the screen shows the settled picture; -1 on timeout.
double TimeToPainted(const Program& program, const bench::ScreenSamples& screen) {
  program.prepare();
  LARGE_INTEGER start, now;
  QueryPerformanceCounter(&start);
  HANDLE process = Start(program);
  if (!process) return -1;
  double elapsed = -1;
  for (;;) {
    QueryPerformanceCounter(&now);
    if (screen.Read() == program.painted) {
      elapsed = 1000 * Seconds(start, now);
      break;
    }
    if (Seconds(start, now) * 1000 > PaintTimeout) break;
    Sleep(1);
  }
  program.end(process);
  CloseHandle(process);
  return elapsed;
}

// What the program shows once it has settled.
std::vector<COLORREF> SettledPicture(const Program& program, const bench::ScreenSamples& screen) {
  program.prepare();
  HANDLE process = Start(program);
  if (!process) return {};
  Sleep(SettleMilliseconds);
  std::vector<COLORREF> picture = screen.Read();
  program.end(process);
  CloseHandle(process);
  return picture;
}

// The screen no longer shows the program's picture, so the next run starts from nothing.
void WaitUntilGone(const Program& program, const bench::ScreenSamples& screen) {
  for (int i = 0; i < 5000 && screen.Read() == program.painted; ++i) Sleep(1);
}

}  // namespace

int main() {
  test::StagedFolder folder;
  const std::wstring builder = L"\"" + folder.Builder() + L"\"";
  const std::wstring infoFile = folder.File(L"ConnectInfo.ini");

  Program wizard{"builder.exe, welcome page", builder, folder.Path(),
                 [&] { DeleteFileW(infoFile.c_str()); },
                 [&](HANDLE process) { bench::EndWizard(builder, folder.Path(), process); },
                 {}};
  const std::wstring baseline = ProgramDirectory() + L"\\baseline";
  Program empty{"empty window", L"\"" + baseline + L"\\empty_window.exe\"", baseline, [] {},
                [](HANDLE process) {
                  TerminateProcess(process, 0);
                  WaitForSingleObject(process, 30000);
                },
                {}};

  bench::ScreenSamples screen;
  for (Program* program : {&wizard, &empty}) {
    program->painted = SettledPicture(*program, screen);
    WaitUntilGone(*program, screen);
  }

  std::vector<double> wizardTimes, emptyTimes;
  for (int run = 0; run < Runs; ++run) {
    for (Program* program : {&wizard, &empty}) {
      double milliseconds = TimeToPainted(*program, screen);
      WaitUntilGone(*program, screen);
      if (milliseconds < 0) {
        std::printf("%s: never painted in %lu ms\n", program->name, PaintTimeout);
        return 1;
      }
      (program == &wizard ? wizardTimes : emptyTimes).push_back(milliseconds);
    }
  }
  double wizardMedian = bench::Median(wizardTimes), emptyMedian = bench::Median(emptyTimes);
  std::printf("start to first paint, median of %d (90th percentile):\n", Runs);
  std::printf("  %-28s %7.0f ms (%.0f ms)\n", wizard.name, wizardMedian, bench::Percentile(wizardTimes, 0.9));
  std::printf("  %-28s %7.0f ms (%.0f ms)\n", empty.name, emptyMedian, bench::Percentile(emptyTimes, 0.9));
  std::printf("  ratio %.2f (aim: at most 2)\n", wizardMedian / emptyMedian);
  return 0;
}
