#pragma once
#include <cstdint>

#include "effects/IntMap.h"

namespace k3307 {

// Computes one output pixel from a region of an integer map.
class Filter {
 public:
  virtual ~Filter() = default;
  // The value of output pixel (y, x) of the region `height` x `width` whose element (0, 0)
  // is source(sourceTop, sourceLeft).
  virtual std::int32_t Apply(const IntMap& source, int sourceTop, int sourceLeft, int height, int width,
                             int y, int x) const = 0;
  // Apply for every pixel of the region, into destination(destTop + y, destLeft + x). A
  // filter may do it faster than pixel by pixel; the values are Apply's. The destination
  // area must not overlap the source region.
  virtual void ApplyRegion(const IntMap& source, int sourceTop, int sourceLeft, int height, int width,
                           IntMap& destination, int destTop, int destLeft) const;
};

// destination(destTop + y, destLeft + x) = filter.Apply(..., y, x) over the whole region.
void ApplyFilter(const Filter& filter, const IntMap& source, int sourceTop, int sourceLeft, int height,
                 int width, IntMap& destination, int destTop, int destLeft);

}  // namespace k3307
