#include "effects/OuterGlowFilterFactory.h"

#include <algorithm>
#include <cmath>

namespace k3307 {

namespace {
constexpr int GlowDivisor = 256;
}

OuterGlowFilterFactory::~OuterGlowFilterFactory() = default;

IntMap OuterGlowFilterFactory::BuildWeights(int radius, float spread, float opacity) {
  radius = std::max(radius, 0);
  int n = 2 * radius + 1;
  IntMap weights(n, n);
  double full = 256.0 * static_cast<double>(opacity);
  if (radius == 0) {
    weights(0, 0) = static_cast<std::int32_t>(std::trunc(full));
    return weights;
  }
  double s = spread;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      int di = i - radius, dj = j - radius;
      double t = std::sqrt(static_cast<double>(di * di + dj * dj)) / radius;
      double weight;
      if (!(t > s)) {
        weight = full;
      } else if (t >= 1.0) {
        weight = 0.0;
      } else {
        // (1 - t)^2 over (1 - spread), not ((1 - t) / (1 - spread))^2: the step at the
        // edge of the spread is part of the look.
        weight = ((1.0 - t) * (1.0 - t) / (1.0 - s)) * 256.0 * static_cast<double>(opacity);
      }
      weights(i, j) = static_cast<std::int32_t>(std::trunc(weight));
    }
  }
  return weights;
}

Filter* OuterGlowFilterFactory::AcquireFilter(int radius) {
  radius = std::max(radius, 0);
  if (FCachedFilter && FCachedFilter->RadiusX() == radius) return FCachedFilter.get();
  FCachedFilter.reset();
  FCachedFilter = std::make_unique<NeighborWeightedFilter>(BuildWeights(radius, FSpread, FOpacity), radius,
                                                           radius, GlowDivisor);
  ++FTablesBuilt;
  return FCachedFilter.get();
}

void OuterGlowFilterFactory::ReleaseFilter(Filter* filter) {
  // Only the cached filter is ever handed out; anything else given back is destroyed.
  if (filter && filter != FCachedFilter.get()) delete filter;
}

void OuterGlowFilterFactory::SetSpread(float value) {
  if (value == FSpread) return;
  FSpread = value;
  FCachedFilter.reset();
}

void OuterGlowFilterFactory::SetOpacity(float value) {
  if (value == FOpacity) return;
  FOpacity = value;
  FCachedFilter.reset();
}

}  // namespace k3307
