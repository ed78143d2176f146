#include "effects/NeighborWeightedFilter.h"

#include <algorithm>
#include <bit>

namespace k3307 {

namespace {

// Signed 32-bit products, wrapping as the platform's integers do.
std::int32_t WrappedProduct(std::int32_t value, std::int32_t weight) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(weight));
}

// best[i] = max(best[i], values[i] x weight) for the first `count`.
void MaxOfProducts(const std::int32_t* __restrict values, std::int32_t weight, std::int32_t* __restrict best,
                   int count) {
  for (int i = 0; i < count; ++i) best[i] = std::max(best[i], WrappedProduct(values[i], weight));
}

}  // namespace

NeighborWeightedFilter::NeighborWeightedFilter(IntMap weights, int radiusY, int radiusX, int divisor)
    : FWeights(std::move(weights)), FDivisor(divisor), FRadiusY(radiusY), FRadiusX(radiusX) {
  if (divisor > 0 && std::has_single_bit(static_cast<unsigned>(divisor)))
    FDivisorShift = std::countr_zero(static_cast<unsigned>(divisor));
  for (int i = 0; i < FWeights.Rows(); ++i) {
    const std::int32_t* row = FWeights.Row(i);
    Span span = {FWeights.Cols(), -1};
    for (int j = 0; j < FWeights.Cols(); ++j) {
      if (row[j] == 0) continue;
      span.first = std::min(span.first, j);
      span.last = j;
    }
    FSpans.push_back(span);
  }
}

std::int32_t NeighborWeightedFilter::Apply(const IntMap& source, int sourceTop, int sourceLeft, int height,
                                           int width, int y, int x) const {
  std::int32_t best = 0;
  // The neighbourhood clipped to the region once, instead of a test per neighbour.
  int dyFirst = std::max(-FRadiusY, -y);
  int dyLast = std::min(FRadiusY, height - 1 - y);
  int dxFirst = std::max(-FRadiusX, -x);
  int dxLast = std::min(FRadiusX, width - 1 - x);
  for (int dy = dyFirst; dy <= dyLast; ++dy) {
    const Span& span = FSpans[dy + FRadiusY];
    int first = std::max(dxFirst, span.first - FRadiusX);
    int last = std::min(dxLast, span.last - FRadiusX);
    const std::int32_t* weights = FWeights.Row(dy + FRadiusY) + FRadiusX;
    const std::int32_t* values = source.Row(sourceTop + y + dy) + sourceLeft + x;
    for (int dx = first; dx <= last; ++dx) best = std::max(best, WrappedProduct(values[dx], weights[dx]));
  }
  return Divided(best);
}

// A value of 0, or a weight of 0, gives a product of 0, which never beats the starting
// maximum of 0: rows of zeros and zero weights are left out without changing a value.
void NeighborWeightedFilter::ApplyRegion(const IntMap& source, int sourceTop, int sourceLeft, int height,
                                         int width, IntMap& destination, int destTop, int destLeft) const {
  if (height <= 0 || width <= 0) return;
  std::vector<bool> rowHasValues(height);
  for (int y = 0; y < height; ++y) {
    const std::int32_t* row = source.Row(sourceTop + y) + sourceLeft;
    rowHasValues[y] = std::any_of(row, row + width, [](std::int32_t v) { return v != 0; });
  }
  std::vector<std::int32_t> best(width);
  for (int y = 0; y < height; ++y) {
    std::fill(best.begin(), best.end(), 0);
    int dyFirst = std::max(-FRadiusY, -y);
    int dyLast = std::min(FRadiusY, height - 1 - y);
    for (int dy = dyFirst; dy <= dyLast; ++dy) {
      if (!rowHasValues[y + dy]) continue;
      const Span& span = FSpans[dy + FRadiusY];
      const std::int32_t* weights = FWeights.Row(dy + FRadiusY);
      const std::int32_t* values = source.Row(sourceTop + y + dy) + sourceLeft;
      for (int j = span.first; j <= span.last; ++j) {
        if (weights[j] == 0) continue;
        // Output x reads values[x + dx]: only the x that keep it inside the region.
        int dx = j - FRadiusX;
        int first = std::max(0, -dx), end = std::min(width, width - dx);
        if (first < end) MaxOfProducts(values + first + dx, weights[j], best.data() + first, end - first);
      }
    }
    std::int32_t* out = destination.Row(destTop + y) + destLeft;
    for (int x = 0; x < width; ++x) out[x] = Divided(best[x]);
  }
}

}  // namespace k3307
