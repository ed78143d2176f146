#include "standins/pngfile/PngRows.h"

#include <algorithm>

namespace pngfile {

namespace {
constexpr std::size_t PixelAlignment = 16;
}

bool ValidSize(std::uint32_t width, std::uint32_t height) {
  return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide;
}

std::uint32_t BytesPerPixel(std::uint32_t colorType) { return colorType == k3307::PngColorRgba ? 4 : 3; }

BYTE* AllocateRows(k3307::PngImageRecord& record, std::uint32_t storageBytesPerPixel) {
  if (!ValidSize(record.width, record.height)) return nullptr;
  std::uint32_t rowBytes = record.width * BytesPerPixel(record.colorType);
  std::size_t storageRow = static_cast<std::size_t>(record.width) *
                           std::max(storageBytesPerPixel, BytesPerPixel(record.colorType));
  std::size_t table = (record.height * sizeof(BYTE*) + PixelAlignment - 1) / PixelAlignment * PixelAlignment;
  std::size_t total = table + storageRow * record.height;
  // 16384 x 16384 x 4 fits a 32-bit size; the platform may still not have the memory.
  auto* block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, total));
  if (!block) return nullptr;
  auto** rows = reinterpret_cast<BYTE**>(block);
  BYTE* pixels = block + table;
  for (std::uint32_t y = 0; y < record.height; ++y) rows[y] = pixels + static_cast<std::size_t>(y) * rowBytes;
  record.bitDepth = 8;
  record.rowBytes = rowBytes;
  record.rows = rows;
  return pixels;
}

void FreeRows(k3307::PngImageRecord& record) {
  if (record.rows) HeapFree(GetProcessHeap(), 0, record.rows);
  record = {};
}

}  // namespace pngfile
