#pragma once
#include <string>

#include "tests/support/TestPaths.h"

namespace k3307::test {

// Collects what this process writes to standard error while it lives (the C runtime's
// descriptor 2 goes to a file), so a test can read diagnostics meant for that stream.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  std::string Text() const;

 private:
  TempDir FDir;
  int FSaved = -1;
  int FFile = -1;
};

}  // namespace k3307::test
