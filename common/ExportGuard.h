#pragma once
#include <exception>
#include <utility>

namespace k3307 {

// Writes the line every library of ours writes when an export's work threw:
// "[K3307] <export> failed: <what>". Never throws itself.
void ReportExportFailure(const char* exportName, const char* what) noexcept;

// Runs an export's work and returns its answer. Nothing it throws crosses the export
// border: the failure is reported and the export answers `failed` instead.
template <typename Result, typename Work>
Result Guarded(const char* exportName, Result failed, Work&& work) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (const std::exception& error) {
    ReportExportFailure(exportName, error.what());
  } catch (...) {
    ReportExportFailure(exportName, "unknown exception");
  }
  return failed;
}

// The same for work without an answer: true when it ran through.
template <typename Work>
bool Guarded(const char* exportName, Work&& work) noexcept {
  return Guarded(exportName, false, [&] {
    std::forward<Work>(work)();
    return true;
  });
}

}  // namespace k3307
