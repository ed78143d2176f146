// A PNG library that hands back the record its "file" describes, whatever that is: the
// stream holds "width height bitDepth colorType rowBytes rows", where rows is "rows" (each
// row rowBytes long, byte i of row y = 10 y + i + 1), "norows" (no row array) or "nullrow"
// (the last row missing).
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "effects/PngFileApi.h"

using k3307::PngImageRecord;

namespace {

std::string ReadAll(k3307::PngReadProc read, void* context) {
  std::string text;
  char piece[256];
  while (UINT got = read(context, piece, sizeof piece)) text.append(piece, got);
  return text;
}

}  // namespace

extern "C" {

int WINAPI ReadPngEx(PngImageRecord* record, k3307::PngReadProc read, void* context) {
  *record = {};
  std::istringstream description(ReadAll(read, context));
  std::string rows;
  description >> record->width >> record->height >> record->bitDepth >> record->colorType >> record->rowBytes >> rows;
  if (!description || record->height == 0 || rows == "norows") return description ? 1 : 0;
  record->rows = static_cast<BYTE**>(std::calloc(record->height, sizeof(BYTE*)));
  for (std::uint32_t y = 0; y < record->height; ++y) {
    if (rows == "nullrow" && y + 1 == record->height) break;
    record->rows[y] = static_cast<BYTE*>(std::malloc(record->rowBytes));
    for (std::uint32_t i = 0; i < record->rowBytes; ++i) record->rows[y][i] = static_cast<BYTE>(10 * y + i + 1);
  }
  return 1;
}

int WINAPI FreePngData(PngImageRecord* record) {
  for (std::uint32_t y = 0; record->rows && y < record->height; ++y) std::free(record->rows[y]);
  std::free(record->rows);
  *record = {};
  return 1;
}

}  // extern "C"
