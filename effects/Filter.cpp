#include "effects/Filter.h"

namespace k3307 {

void ApplyFilter(const Filter& filter, const IntMap& source, int sourceTop, int sourceLeft, int height,
                 int width, IntMap& destination, int destTop, int destLeft) {
  for (int y = 0; y < height; ++y) {
    std::int32_t* out = destination.Row(destTop + y) + destLeft;
    for (int x = 0; x < width; ++x) out[x] = filter.Apply(source, sourceTop, sourceLeft, height, width, y, x);
  }
}

}  // namespace k3307
