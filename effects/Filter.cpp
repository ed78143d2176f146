/*
 * Gives filters a default way to fill a region, one virtual Apply call per pixel, and a free
 * function that forwards to whichever ApplyRegion the filter has.
 */
#include "effects/Filter.h"

namespace k3307 {

void Filter::ApplyRegion(const IntMap& source, int sourceTop, int sourceLeft, int height, int width,
                         IntMap& destination, int destTop, int destLeft) const {
  for (int y = 0; y < height; ++y) {
    // destLeft is added once per row, so x stays relative to the region.
    std::int32_t* out = destination.Row(destTop + y) + destLeft;
    for (int x = 0; x < width; ++x) out[x] = Apply(source, sourceTop, sourceLeft, height, width, y, x);
  }
}

void ApplyFilter(const Filter& filter, const IntMap& source, int sourceTop, int sourceLeft, int height,
                 int width, IntMap& destination, int destTop, int destLeft) {
  filter.ApplyRegion(source, sourceTop, sourceLeft, height, width, destination, destTop, destLeft);
}

}  // namespace k3307
