#include "standins/pngfile/PngRows.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace pngfile {

namespace {

constexpr std::size_t PixelAlignment = 16;

// Fresh memory is slow to touch for the first time (a page fault per page, costly under
// some hosts); pictures come in runs of similar sizes. So the block of the last large
// picture is kept when it is freed and given to the next one it fits.
constexpr std::size_t SpareFrom = 1u << 20;
constexpr std::size_t SpareUpTo = 32u << 20;

class SpareBlock {
 public:
  SpareBlock() { InitializeSRWLock(&FLock); }
  ~SpareBlock() {
    if (FBlock) HeapFree(GetProcessHeap(), 0, FBlock);
  }
  SpareBlock(const SpareBlock&) = delete;
  SpareBlock& operator=(const SpareBlock&) = delete;

  void* Take(std::size_t size) {
    if (size < SpareFrom) return nullptr;
    AcquireSRWLockExclusive(&FLock);
    void* block = nullptr;
    if (FBlock && FSize >= size) block = std::exchange(FBlock, nullptr);
    ReleaseSRWLockExclusive(&FLock);
    return block;
  }

  // Keeps a large block instead of freeing it (the smaller of two goes).
  void Give(void* block) {
    std::size_t size = HeapSize(GetProcessHeap(), 0, block);
    if (size == static_cast<std::size_t>(-1) || size < SpareFrom || size > SpareUpTo) {
      HeapFree(GetProcessHeap(), 0, block);
      return;
    }
    AcquireSRWLockExclusive(&FLock);
    if (FBlock && FSize > size) std::swap(block, FBlock), std::swap(size, FSize);
    void* previous = std::exchange(FBlock, block);
    FSize = size;
    ReleaseSRWLockExclusive(&FLock);
    if (previous) HeapFree(GetProcessHeap(), 0, previous);
  }

 private:
  SRWLOCK FLock;
  void* FBlock = nullptr;
  std::size_t FSize = 0;
};

SpareBlock spare;

}  // namespace

bool ValidSize(std::uint32_t width, std::uint32_t height) {
  return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide;
}

std::uint32_t BytesPerPixel(std::uint32_t colorType) { return colorType == k3307::PngColorRgba ? 4 : 3; }

BYTE* AllocateRows(k3307::PngImageRecord& record, std::uint32_t storageBytesPerPixel, bool zeroed) {
  if (!ValidSize(record.width, record.height)) return nullptr;
  std::uint32_t rowBytes = record.width * BytesPerPixel(record.colorType);
  std::size_t storageRow = static_cast<std::size_t>(record.width) *
                           std::max(storageBytesPerPixel, BytesPerPixel(record.colorType));
  std::size_t table = (record.height * sizeof(BYTE*) + PixelAlignment - 1) / PixelAlignment * PixelAlignment;
  std::size_t total = table + storageRow * record.height;
  // 16384 x 16384 x 4 fits a 32-bit size; the platform may still not have the memory.
  auto* block = static_cast<BYTE*>(spare.Take(total));
  if (block && zeroed) std::memset(block, 0, total);
  if (!block) block = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), zeroed ? HEAP_ZERO_MEMORY : 0, total));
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
  if (record.rows) spare.Give(record.rows);
  record = {};
}

}  // namespace pngfile
