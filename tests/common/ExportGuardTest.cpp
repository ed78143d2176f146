/*
 * Runs callables through both forms of Guarded, one given a failure value and one answering true
 * or false, and compares the answers and the captured debug lines for work that throws and work
 * that completes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/ExportGuard.h"
#include "tests/support/DebugCapture.h"

namespace k3307 {
namespace {

// Nothing thrown crosses an export: the border answers as a failure would, with one line.
TEST(ExportGuard, AThrownExceptionBecomesTheFailedAnswerAndOneLine) {
  struct Case {
    const char* label;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*work)();
    std::string line;
  } cases[] = {
      {"a standard exception", [] { throw std::runtime_error("out of luck"); }, "[K3307] Scan failed: out of luck\n"},
      {"anything else", [] { throw 42; }, "[K3307] Scan failed: unknown exception\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::DebugCapture debug;
    EXPECT_EQ(Guarded("Scan", -1, [&] {
                c.work();
                return 1;
              }),
              -1);
    EXPECT_FALSE(Guarded("Scan", c.work));
    // Both guarded calls ran under this one capture, so the same line is expected twice.
    EXPECT_EQ(debug.Lines(), std::vector<std::string>(2, c.line));
  }
}

TEST(ExportGuard, WorkThatRunsThroughGivesItsAnswerSilently) {
  test::DebugCapture debug;
  EXPECT_EQ(Guarded("TestAdd", 0, [] { return 7; }), 7);
  int ran = 0;
  EXPECT_TRUE(Guarded("ExecGetDevices", [&] { ++ran; }));
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(debug.Lines().empty());
}

}  // namespace
}  // namespace k3307
