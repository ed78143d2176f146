#pragma once
#include <cstdint>
#include <vector>

#include "effects/Filter.h"
#include "effects/IntMap.h"

namespace k3307 {

// A weighted maximum over a (2 radiusY + 1) x (2 radiusX + 1) neighbourhood (a grey-level
// dilation): each output pixel is the largest neighbour value times its weight, divided by
// the divisor. Neighbours outside the region are not looked at.
class NeighborWeightedFilter : public Filter {
 public:
  NeighborWeightedFilter(IntMap weights, int radiusY, int radiusX, int divisor);

  std::int32_t Apply(const IntMap& source, int sourceTop, int sourceLeft, int height, int width, int y,
                     int x) const override;

  const IntMap& Weights() const { return FWeights; }
  int Divisor() const { return FDivisor; }
  int RadiusY() const { return FRadiusY; }
  int RadiusX() const { return FRadiusX; }

 private:
  // The columns of one weight row that hold non-zero weights: a zero weight gives 0,
  // which never beats the starting maximum of 0, so it need not be visited.
  struct Span {
    int first;
    int last;
  };

  IntMap FWeights;
  int FDivisor;
  int FRadiusY;
  int FRadiusX;
  std::vector<Span> FSpans;
};

}  // namespace k3307
