// The exports of pngfile.dll: each presets its outputs, checks its arguments and the
// caller's keeping of the library's contract, catches everything and hands off to the
// decoder and encoder.
#include <windows.h>

#include <type_traits>
#include <unordered_set>
#include <vector>

#include "common/ExportGuard.h"
#include "effects/PngFileApi.h"
#include "standins/pngfile/PngDecoder.h"
#include "standins/pngfile/PngRows.h"
#include "standins/pngfile/PngStream.h"
#include "standins/pngfile/WicEncoder.h"
#include "standins/ContractCheck.h"

using k3307::PngImageRecord;

namespace {

constexpr char Component[] = "pngfile";

// The library keeps its buffers without a lock: every call comes from the thread of the
// first one (the program's user-interface thread).
k3307::standin::BoundThread libraryThread(Component);

// The rows handed out by ReadPngEx and AllocatePngData and not yet handed back with
// FreePngData. Touched on the bound thread only.
std::unordered_set<BYTE**> handedOut;

void HandOut(const PngImageRecord& record) {
  if (record.rows) handedOut.insert(record.rows);
}

// A record whose rows are still out must go back through FreePngData before it is filled
// again: filling it would lose them.
bool HoldsRowsStillOut(const PngImageRecord& record, const char* call) {
  if (!record.rows || !handedOut.count(record.rows)) return false;
  k3307::standin::ReportBreach(Component, std::string(call) + " into a record whose rows were never handed back with FreePngData");
  return true;
}

// The encoded file goes to the callback in pieces of this size.
constexpr std::size_t WritePiece = 64 * 1024;

bool WriteAll(const std::vector<BYTE>& file, k3307::PngWriteProc writeProc, void* context) {
  for (std::size_t at = 0; at < file.size();) {
    UINT piece = static_cast<UINT>(std::min(WritePiece, file.size() - at));
    if (writeProc(context, file.data() + at, piece) != piece) return false;
    at += piece;
  }
  return true;
}

}  // namespace

extern "C" {

int WINAPI ReadPngEx(PngImageRecord* record, k3307::PngReadProc readProc, void* context) {
  if (!libraryThread.Check("ReadPngEx") || !record || HoldsRowsStillOut(*record, "ReadPngEx")) return 0;
  *record = {};
  if (!readProc) return 0;
  // One file buffer per thread, kept between calls.
  thread_local pngfile::PngFileData file;
  bool decoded = k3307::Guarded("ReadPngEx", false, [&] {
    bool read = pngfile::ReadPngFile(readProc, context, file) && pngfile::DecodePng(file, *record);
    pngfile::TrimBuffer(file);
    return read;
  });
  // A refused or failed picture hands back no rows.
  if (!decoded) pngfile::FreeRows(*record);
  if (decoded) HandOut(*record);
  return decoded ? 1 : 0;
}

int WINAPI WritePngEx(const PngImageRecord* record, k3307::PngWriteProc writeProc, void* context) {
  if (!libraryThread.Check("WritePngEx") || !record || !writeProc) return 0;
  return k3307::Guarded("WritePngEx", 0, [&] {
    std::vector<BYTE> file;
    return pngfile::EncodePng(*record, file) && WriteAll(file, writeProc, context) ? 1 : 0;
  });
}

// Once for every record ReadPngEx filled or AllocatePngData made; a record without rows
// (a refused read's) holds nothing to free.
int WINAPI FreePngData(PngImageRecord* record) {
  if (!libraryThread.Check("FreePngData") || !record) return 0;
  if (record->rows && !handedOut.erase(record->rows)) {
    k3307::standin::ReportBreach(Component, "FreePngData of rows that this library did not hand out, or that were handed back already");
    return 0;
  }
  pngfile::FreeRows(*record);
  return 1;
}

// The caller sets width, height and colour type; any rows the record held before are
// the caller's to free first.
int WINAPI AllocatePngData(PngImageRecord* record) {
  if (!libraryThread.Check("AllocatePngData") || !record || HoldsRowsStillOut(*record, "AllocatePngData")) return 0;
  PngImageRecord made = *record;
  made.rows = nullptr;
  if (!pngfile::AllocateRows(made, 0, true)) return 0;
  *record = made;
  HandOut(made);
  return 1;
}

}  // extern "C"

// The signatures the program calls, as effects/PngFileApi.h declares them.
static_assert(std::is_same_v<decltype(&ReadPngEx), k3307::ReadPngExProc>);
static_assert(std::is_same_v<decltype(&WritePngEx), k3307::WritePngExProc>);
static_assert(std::is_same_v<decltype(&FreePngData), k3307::FreePngDataProc>);
static_assert(std::is_same_v<decltype(&AllocatePngData), k3307::AllocatePngDataProc>);
