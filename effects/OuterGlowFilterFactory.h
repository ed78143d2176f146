#pragma once
#include <memory>
#include <vector>

#include "effects/FilterFactory.h"
#include "effects/IntMap.h"
#include "effects/NeighborWeightedFilter.h"

namespace k3307 {

// Builds the glow's weight table (full weight 256 x opacity inside spread x radius, then a
// fall-off with the square of the distance) and keeps the filter built last: painting
// sets spread and opacity before every draw, and only a real change or a new radius
// builds the table again.
//
// Every filter it hands out is its own until given back, whatever happens meanwhile: one
// replaced by a new radius, spread or opacity while a holder still has it lives on until
// that holder releases it, and a filter released twice, or one the factory never made, is
// left alone. So no order of calls frees a filter twice or under its holder.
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

  // How many filters are out with holders: the cached one's holds and those replaced while
  // held, for tests.
  int FiltersHeld() const;

  // The (2 radius + 1)-square table for the settings; a negative radius counts as 0.
  static IntMap BuildWeights(int radius, float spread, float opacity);

 private:
  // A filter with the number of holders that have not given it back.
  struct HeldFilter {
    std::unique_ptr<NeighborWeightedFilter> Filter;
    int Holds = 0;
  };

  // Drops the cached filter, or keeps it among the replaced ones while someone holds it.
  void RetireCachedFilter();

  float FSpread = 0.0f;
  float FOpacity = 1.0f;
  HeldFilter FCached;
  std::vector<HeldFilter> FReplaced;
  int FTablesBuilt = 0;
};

}  // namespace k3307
