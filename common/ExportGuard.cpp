#include "common/ExportGuard.h"

#include <windows.h>

#include "common/DebugOutput.h"

namespace k3307 {

void ReportExportFailure(const char* exportName, const char* what) noexcept {
  try {
    DebugOut(Format("[K3307] %s failed: %s\n", exportName, what));
  } catch (...) {
    // No memory left even for the line: the fixed text still says where.
    OutputDebugStringA("[K3307] an export failed\n");
  }
}

}  // namespace k3307
