#include "effects/NeighborWeightedFilter.h"

#include <algorithm>

namespace k3307 {

NeighborWeightedFilter::NeighborWeightedFilter(IntMap weights, int radiusY, int radiusX, int divisor)
    : FWeights(std::move(weights)), FDivisor(divisor), FRadiusY(radiusY), FRadiusX(radiusX) {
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
    for (int dx = first; dx <= last; ++dx) {
      // Signed 32-bit products, wrapping as the platform's integers do.
      auto v = static_cast<std::int32_t>(static_cast<std::int64_t>(values[dx]) * weights[dx]);
      if (v > best) best = v;
    }
  }
  return best / FDivisor;
}

}  // namespace k3307
