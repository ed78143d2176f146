/*
 * Swaps descriptor 2 for a temporary file, keeping a duplicate to restore it from.
 */
#include "tests/app/StderrCapture.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>

namespace k3307::test {

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  FFile = _wopen(FDir.File(L"stderr.txt").c_str(), _O_CREAT | _O_TRUNC | _O_RDWR | _O_BINARY, _S_IREAD | _S_IWRITE);
  FSaved = _dup(2);
  if (FFile >= 0) _dup2(FFile, 2);
}

StderrCapture::~StderrCapture() {
  // Buffered text must reach the file before descriptor 2 is switched back.
  std::fflush(stderr);
  if (FSaved >= 0) {
    _dup2(FSaved, 2);
    _close(FSaved);
  }
  if (FFile >= 0) _close(FFile);
}

std::string StderrCapture::Text() const {
  // Text still buffered would be missing from the file.
  std::fflush(stderr);
  return ReadFileBytes(FDir.File(L"stderr.txt"));
}

}  // namespace k3307::test
