#pragma once
#include <memory>

#include "effects/FilterFactory.h"
#include "effects/IntMap.h"
#include "effects/NeighborWeightedFilter.h"

namespace k3307 {

// Builds the glow's weight table (full weight 256 x opacity inside spread x radius, then a
// fall-off with the square of the distance) and keeps the filter built last: painting
// sets spread and opacity before every draw, and only a real change or a new radius
// builds the table again.
class OuterGlowFilterFactory : public FilterFactory {
 public:
  OuterGlowFilterFactory() = default;
  ~OuterGlowFilterFactory() override;

  Filter* AcquireFilter(int radius) override;
  void ReleaseFilter(Filter* filter) override;

  void SetSpread(float value);
  void SetOpacity(float value);
  float Spread() const { return FSpread; }
  float Opacity() const { return FOpacity; }

  // How many weight tables this factory has built: the cache at work, for tests and
  // benchmarks.
  int TablesBuilt() const { return FTablesBuilt; }

  // The (2 radius + 1)-square table for the settings; a negative radius counts as 0.
  static IntMap BuildWeights(int radius, float spread, float opacity);

 private:
  float FSpread = 0.0f;
  float FOpacity = 1.0f;
  std::unique_ptr<NeighborWeightedFilter> FCachedFilter;
  int FTablesBuilt = 0;
};

}  // namespace k3307
