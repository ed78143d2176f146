/*
 * Allocates a map's single block, counting negative sides as 0 and leaving elements unset.
 */
#include "effects/IntMap.h"

#include <algorithm>

namespace k3307 {

IntMap::IntMap(int rows, int cols)
    : FRows(std::max(rows, 0)),
      FCols(std::max(cols, 0)),
      FData(std::make_unique_for_overwrite<std::int32_t[]>(static_cast<std::size_t>(FRows) * FCols)) {}

}  // namespace k3307
