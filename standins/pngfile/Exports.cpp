// The exports of pngfile.dll: each presets its outputs, checks its arguments, catches
// everything and hands off to the decoder and encoder.
#include <windows.h>

#include <vector>

#include "common/ExportGuard.h"
#include "effects/PngFileApi.h"
#include "standins/pngfile/PngDecoder.h"
#include "standins/pngfile/PngRows.h"
#include "standins/pngfile/PngStream.h"
#include "standins/pngfile/WicEncoder.h"

using k3307::PngImageRecord;

namespace {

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
  if (!record) return 0;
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
  return decoded ? 1 : 0;
}

int WINAPI WritePngEx(const PngImageRecord* record, k3307::PngWriteProc writeProc, void* context) {
  if (!record || !writeProc) return 0;
  return k3307::Guarded("WritePngEx", 0, [&] {
    std::vector<BYTE> file;
    return pngfile::EncodePng(*record, file) && WriteAll(file, writeProc, context) ? 1 : 0;
  });
}

int WINAPI FreePngData(PngImageRecord* record) {
  if (!record) return 0;
  pngfile::FreeRows(*record);
  return 1;
}

// The caller sets width, height and colour type; any rows the record held before are
// the caller's to free first.
int WINAPI AllocatePngData(PngImageRecord* record) {
  if (!record) return 0;
  PngImageRecord made = *record;
  made.rows = nullptr;
  if (!pngfile::AllocateRows(made, 0, true)) return 0;
  *record = made;
  return 1;
}

}  // extern "C"
