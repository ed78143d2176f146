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
  // Row by row instead of pixel by pixel: each non-zero weight is one pass of products
  // along a whole source row, which the compiler vectorises, and rows of zeros are passed
  // over. The same values as Apply.
  void ApplyRegion(const IntMap& source, int sourceTop, int sourceLeft, int height, int width,
                   IntMap& destination, int destTop, int destLeft) const override;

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

  // best / FDivisor for a best of 0 or more: a shift when the divisor is a power of two.
  std::int32_t Divided(std::int32_t best) const { return FDivisorShift >= 0 ? best >> FDivisorShift : best / FDivisor; }

  IntMap FWeights;
  int FDivisor;
  int FDivisorShift = -1;
  int FRadiusY;
  int FRadiusX;
  std::vector<Span> FSpans;
};

}  // namespace k3307
