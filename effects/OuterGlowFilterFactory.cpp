/*
 * Turns radius, spread and opacity into a weight table and shares the filter built from it by
 * counting its holders. Acquiring reuses the cached filter while its radius matches; a new radius
 * or a changed setting retires it first. A retired filter that still has holders moves to a side
 * list, where its last release destroys it.
 */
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
  // Handled apart because the distance below is divided by the radius.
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
      // With radius 4, spread 0.5 and opacity 1, a cell 2 away has t = 0.5 and gets 256; one 3
      // away has t = 0.75 and gets 0.0625 / 0.5 x 256 = 32. The last branch needs s < t < 1, so 1
      // - s is above 0 there.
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
  if (!FCached.Filter || FCached.Filter->RadiusX() != radius) {
    RetireCachedFilter();
    FCached.Filter = std::make_unique<NeighborWeightedFilter>(BuildWeights(radius, FSpread, FOpacity), radius,
                                                              radius, GlowDivisor);
    ++FTablesBuilt;
  }
  ++FCached.Holds;
  return FCached.Filter.get();
}

void OuterGlowFilterFactory::ReleaseFilter(Filter* filter) {
  if (!filter) return;
  if (filter == FCached.Filter.get()) {
    // The cached filter stays for the next draw.
    if (FCached.Holds > 0) --FCached.Holds;
    return;
  }
  auto replaced = std::find_if(FReplaced.begin(), FReplaced.end(),
                               [&](const HeldFilter& held) { return held.Filter.get() == filter; });
  // Not one of ours, or already given back by its last holder: nothing to free.
  if (replaced == FReplaced.end()) return;
  if (--replaced->Holds == 0) FReplaced.erase(replaced);
}

int OuterGlowFilterFactory::FiltersHeld() const {
  int held = FCached.Holds;
  for (const HeldFilter& replaced : FReplaced) held += replaced.Holds;
  return held;
}

void OuterGlowFilterFactory::RetireCachedFilter() {
  if (FCached.Filter && FCached.Holds > 0) FReplaced.push_back(std::move(FCached));
  // Moving empties the pointer but merely copies Holds, so this reset is what starts the next
  // filter's count at 0.
  FCached = {};
}

void OuterGlowFilterFactory::SetSpread(float value) {
  if (value == FSpread) return;
  FSpread = value;
  RetireCachedFilter();
}

void OuterGlowFilterFactory::SetOpacity(float value) {
  if (value == FOpacity) return;
  FOpacity = value;
  RetireCachedFilter();
}

}  // namespace k3307
