#pragma once
#include <cstdint>
#include <memory>

namespace k3307 {

// A rectangle of signed 32-bit integers, rows by columns: luminance maps, glow
// intensities and filter weights. A new map is not initialised; whoever makes one writes
// every element before it is read. Rows lie one after the other in one block.
class IntMap {
 public:
  IntMap(int rows, int cols);
  IntMap(IntMap&&) noexcept = default;
  IntMap& operator=(IntMap&&) noexcept = default;

  int Rows() const { return FRows; }
  int Cols() const { return FCols; }

  std::int32_t* Row(int row) { return FData.get() + static_cast<std::size_t>(row) * FCols; }
  const std::int32_t* Row(int row) const { return FData.get() + static_cast<std::size_t>(row) * FCols; }
  std::int32_t& operator()(int row, int col) { return Row(row)[col]; }
  std::int32_t operator()(int row, int col) const { return Row(row)[col]; }

 private:
  int FRows;
  int FCols;
  std::unique_ptr<std::int32_t[]> FData;
};

}  // namespace k3307
