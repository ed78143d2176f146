#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "effects/Filter.h"
#include "effects/NeighborWeightedFilter.h"
#include "effects/OuterGlowFilterFactory.h"

using namespace k3307;

namespace {

using Rows = std::vector<std::vector<int>>;

Rows RowsOf(const IntMap& map, int first, int count) {
  Rows rows;
  for (int i = first; i < first + count; ++i) rows.emplace_back(map.Row(i), map.Row(i) + map.Cols());
  return rows;
}

IntMap MapOf(const Rows& rows) {
  IntMap map(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (int i = 0; i < map.Rows(); ++i)
    for (int j = 0; j < map.Cols(); ++j) map(i, j) = rows[i][j];
  return map;
}

const IntMap& WeightsOf(Filter* filter) { return dynamic_cast<NeighborWeightedFilter&>(*filter).Weights(); }

float Fraction(int value) { return static_cast<float>(value / 255.0); }

// A map like a caption's luminance: rows of zeros above and below, and within the text's
// rows mostly zeros with runs of values from 1 to 255.
IntMap CaptionLikeMap(int rows, int cols, unsigned seed) {
  std::mt19937 random(seed);
  IntMap map(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      bool textRow = i >= rows / 4 && i < rows - rows / 4;
      map(i, j) = textRow && random() % 3 == 0 ? static_cast<std::int32_t>(random() % 256) : 0;
    }
  return map;
}

// Any 32-bit values, negative and large ones included, whose products wrap.
IntMap AnyValueMap(int rows, int cols, unsigned seed) {
  std::mt19937 random(seed);
  IntMap map(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) map(i, j) = static_cast<std::int32_t>(random() % 4 == 0 ? 0 : random());
  return map;
}

// Rows of negative values between rows of zeros: with a negative weight their products
// are the positive ones.
IntMap NegativeRowsMap(int rows, int cols, unsigned seed) {
  std::mt19937 random(seed);
  IntMap map(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) map(i, j) = i % 2 ? 0 : -1 - static_cast<std::int32_t>(random() % 300);
  return map;
}

// FNV-1a over the map's values, row by row.
std::uint64_t Fingerprint(const IntMap& map) {
  std::uint64_t hash = 14695981039346656037ull;
  for (int i = 0; i < map.Rows(); ++i)
    for (int j = 0; j < map.Cols(); ++j) {
      auto value = static_cast<std::uint32_t>(map(i, j));
      for (int b = 0; b < 4; ++b) hash = (hash ^ ((value >> (8 * b)) & 0xFF)) * 1099511628211ull;
    }
  return hash;
}

struct WeightCase {
  const char* label;
  int radius;
  float spread;
  float opacity;
  int firstRow;
  Rows rows;
};

}  // namespace

TEST(GlowFilter, WeightTables) {
  const WeightCase cases[] = {
      {"radius 2", 2, 0.0f, 1.0f, 0,
       {{0, 0, 0, 0, 0}, {0, 21, 64, 21, 0}, {0, 64, 256, 64, 0}, {0, 21, 64, 21, 0}, {0, 0, 0, 0, 0}}},
      {"radius 3, middle rows", 3, 0.0f, 1.0f, 2, {{0, 16, 71, 113, 71, 16, 0}, {0, 28, 113, 256, 113, 28, 0}}},
      {"radius 2, spread 128", 2, Fraction(128), 1.0f, 1,
       {{0, 44, 256, 44, 0}, {0, 256, 256, 256, 0}, {0, 44, 256, 44, 0}}},
      {"radius 0, opacity 160", 0, 0.0f, Fraction(160), 0, {{160}}},
      {"spread 1.0: a flat disc", 2, 1.0f, 1.0f, 0,
       {{0, 0, 256, 0, 0},
        {0, 256, 256, 256, 0},
        {256, 256, 256, 256, 256},
        {0, 256, 256, 256, 0},
        {0, 0, 256, 0, 0}}},
  };
  for (const WeightCase& c : cases) {
    SCOPED_TRACE(c.label);
    IntMap weights = OuterGlowFilterFactory::BuildWeights(c.radius, c.spread, c.opacity);
    ASSERT_EQ(weights.Rows(), 2 * c.radius + 1);
    ASSERT_EQ(weights.Cols(), 2 * c.radius + 1);
    EXPECT_EQ(RowsOf(weights, c.firstRow, static_cast<int>(c.rows.size())), c.rows);
  }
}

TEST(GlowFilter, RadiusZeroScalesEachValueByTheSingleWeight) {
  Rows input = {{0, 1, 100}, {200, 255, 37}};
  for (float opacity : {1.0f, Fraction(160)}) {
    OuterGlowFilterFactory factory;
    factory.SetOpacity(opacity);
    Filter* filter = factory.AcquireFilter(0);
    IntMap source = MapOf(input), out(2, 3);
    ApplyFilter(*filter, source, 0, 0, 2, 3, out, 0, 0);
    int weight = WeightsOf(filter)(0, 0);
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(out(i, j), input[i][j] * weight / 256);
    if (opacity == 1.0f) {
      EXPECT_EQ(RowsOf(out, 0, 2), input);
    }
  }
}

TEST(GlowFilter, BrightCornerSpreadsOnlyIntoTheRegion) {
  OuterGlowFilterFactory factory;
  Filter* filter = factory.AcquireFilter(2);
  // The region is rows 1..4, columns 1..4 of a 6 x 6 map; the bright pixel is its corner,
  // and a brighter one just outside it must not be seen.
  IntMap source(6, 6);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) source(i, j) = 0;
  source(1, 1) = 200;
  source(0, 2) = 255;
  source(2, 0) = 255;
  IntMap out(4, 4);
  ApplyFilter(*filter, source, 1, 1, 4, 4, out, 0, 0);
  EXPECT_EQ(RowsOf(out, 0, 4), (Rows{{200, 50, 0, 0}, {50, 16, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
}

TEST(GlowFilter, OutputNeverDarkerThanInputAtFullOpacity) {
  OuterGlowFilterFactory factory;
  Filter* filter = factory.AcquireFilter(3);
  IntMap source(4, 5), out(4, 5);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 5; ++j) source(i, j) = (i * 37 + j * 91) % 256;
  ApplyFilter(*filter, source, 0, 0, 4, 5, out, 0, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 5; ++j) EXPECT_GE(out(i, j), source(i, j));
}

TEST(GlowFilter, AllZeroGivesAllZero) {
  OuterGlowFilterFactory factory;
  Filter* filter = factory.AcquireFilter(3);
  IntMap source = MapOf(Rows(5, std::vector<int>(7, 0)));
  IntMap out(5, 7);
  ApplyFilter(*filter, source, 0, 0, 5, 7, out, 0, 0);
  EXPECT_EQ(RowsOf(out, 0, 5), Rows(5, std::vector<int>(7, 0)));
}

TEST(GlowFilter, ApplyFilterWritesAtTheDestinationOffset) {
  OuterGlowFilterFactory factory;
  Filter* filter = factory.AcquireFilter(0);
  IntMap source = MapOf({{7, 8}});
  IntMap out = MapOf({{-1, -1, -1}, {-1, -1, -1}});
  ApplyFilter(*filter, source, 0, 0, 1, 2, out, 1, 1);
  EXPECT_EQ(RowsOf(out, 0, 2), (Rows{{-1, -1, -1}, {-1, 7, 8}}));
}

TEST(GlowFilter, FactoryKeepsItsTableUntilSomethingChanges) {
  OuterGlowFilterFactory factory;
  Filter* first = factory.AcquireFilter(2);
  factory.ReleaseFilter(first);
  // The painter sets both values before every draw; equal values keep the table.
  factory.SetSpread(0.0f);
  factory.SetOpacity(1.0f);
  EXPECT_EQ(factory.AcquireFilter(2), first);
  EXPECT_EQ(factory.TablesBuilt(), 1);

  Filter* larger = factory.AcquireFilter(3);
  EXPECT_EQ(factory.TablesBuilt(), 2);
  EXPECT_EQ(WeightsOf(larger).Rows(), 7);

  factory.SetSpread(Fraction(128));
  factory.SetSpread(Fraction(128));
  Filter* spread = factory.AcquireFilter(3);
  EXPECT_EQ(factory.TablesBuilt(), 3);
  EXPECT_EQ(WeightsOf(spread)(3, 2), 256);
  factory.AcquireFilter(3);
  EXPECT_EQ(factory.TablesBuilt(), 3);

  factory.SetOpacity(0.5f);
  factory.AcquireFilter(3);
  EXPECT_EQ(factory.TablesBuilt(), 4);
}

// A holder keeps its filter through any change of the factory's settings, and giving it
// back afterwards, even twice, frees it once.
TEST(GlowFilter, AFilterReplacedWhileHeldLivesUntilItsHolderGivesItBack) {
  struct Change {
    const char* label;
    void (*apply)(OuterGlowFilterFactory&);
  } changes[] = {
      {"spread", [](OuterGlowFilterFactory& factory) { factory.SetSpread(0.5f); }},
      {"opacity", [](OuterGlowFilterFactory& factory) { factory.SetOpacity(0.5f); }},
      {"radius", [](OuterGlowFilterFactory& factory) { factory.ReleaseFilter(factory.AcquireFilter(3)); }},
  };
  const IntMap source = MapOf({{0, 0, 0}, {0, 200, 0}, {0, 0, 0}});
  for (const Change& change : changes) {
    SCOPED_TRACE(change.label);
    OuterGlowFilterFactory factory;
    Filter* held = factory.AcquireFilter(1);
    change.apply(factory);
    Filter* current = factory.AcquireFilter(1);
    EXPECT_NE(current, held);
    // Still the radius-1 table of the old settings: full weight at the centre only.
    EXPECT_EQ(WeightsOf(held).Rows(), 3);
    EXPECT_EQ(held->Apply(source, 0, 0, 3, 3, 1, 1), 200);
    EXPECT_EQ(held->Apply(source, 0, 0, 3, 3, 0, 1), 0);
    factory.ReleaseFilter(held);
    factory.ReleaseFilter(held);
    factory.ReleaseFilter(current);
    EXPECT_EQ(factory.FiltersHeld(), 0);
  }
}

TEST(GlowFilter, AFilterTheFactoryNeverMadeIsNotFreed) {
  OuterGlowFilterFactory factory;
  NeighborWeightedFilter own(MapOf({{256}}), 0, 0, 256);
  factory.ReleaseFilter(&own);
  EXPECT_EQ(own.Apply(MapOf({{9}}), 0, 0, 1, 1, 0, 0), 9);
}

// ApplyFilter works a region row by row, leaving out zeros; every value it writes must be
// what Apply gives for that pixel alone, for any map, table and region.
TEST(GlowFilter, ApplyFilterGivesApplysValueAtEveryPixel) {
  const Rows lopsided = {{0, 5, 0, -7, 300}, {1 << 20, 0, 256, 0, 3}, {0, 0, 0, 0, 9}};
  struct Case {
    const char* label;
    IntMap (*map)(int, int, unsigned);
    int radius;  // -1: the lopsided 3 x 5 table below
    float spread, opacity;
    int rows, cols;  // of the source map
    int top, left, height, width;  // the region
    int divisor;
  } cases[] = {
      {"caption-like, radius 3, opacity 160", CaptionLikeMap, 3, 0.0f, Fraction(160), 60, 300, 0, 0, 60, 300, 256},
      {"caption-like, radius 2, spread 128", CaptionLikeMap, 2, Fraction(128), 1.0f, 20, 41, 0, 0, 20, 41, 256},
      {"caption-like, radius 0", CaptionLikeMap, 0, 0.0f, Fraction(77), 9, 13, 0, 0, 9, 13, 256},
      {"inner region", CaptionLikeMap, 3, 0.0f, 1.0f, 24, 30, 3, 5, 17, 19, 256},
      {"region narrower and lower than the radius", CaptionLikeMap, 4, 0.0f, 1.0f, 12, 12, 4, 4, 2, 3, 256},
      {"one pixel", CaptionLikeMap, 3, 0.0f, 1.0f, 5, 5, 2, 2, 1, 1, 256},
      {"any values, products wrap", AnyValueMap, 3, 0.0f, 1.0f, 16, 23, 0, 0, 16, 23, 256},
      {"any values, divisor 7", AnyValueMap, 2, 0.0f, 1.0f, 10, 17, 1, 1, 8, 15, 7},
      {"lopsided table, negative weight, divisor 3", CaptionLikeMap, -1, 0.0f, 1.0f, 14, 40, 0, 3, 14, 33, 3},
      {"negative values only, negative weight", NegativeRowsMap, -1, 0.0f, 1.0f, 9, 20, 0, 0, 9, 20, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    IntMap weights = c.radius < 0 ? MapOf(lopsided)
                                  : OuterGlowFilterFactory::BuildWeights(c.radius, c.spread, c.opacity);
    int radiusY = c.radius < 0 ? 1 : c.radius, radiusX = c.radius < 0 ? 2 : c.radius;
    NeighborWeightedFilter filter(std::move(weights), radiusY, radiusX, c.divisor);
    IntMap source = c.map(c.rows, c.cols, 5);
    // Written at an offset into a larger map whose border must stay as it was.
    IntMap out = MapOf(Rows(c.height + 2, std::vector<int>(c.width + 3, -1)));
    ApplyFilter(filter, source, c.top, c.left, c.height, c.width, out, 1, 2);
    Rows expected(c.height + 2, std::vector<int>(c.width + 3, -1));
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) expected[y + 1][x + 2] = filter.Apply(source, c.top, c.left, c.height, c.width, y, x);
    EXPECT_EQ(RowsOf(out, 0, c.height + 2), expected);
  }
}

// The glow of a caption-sized map as the painter makes it (radius 3, opacity 160) is
// value for value the one the pixel-by-pixel filter gave before ApplyFilter went by rows.
TEST(GlowFilter, CaptionGlowKeepsItsValues) {
  OuterGlowFilterFactory factory;
  factory.SetOpacity(Fraction(160));
  Filter* filter = factory.AcquireFilter(3);
  IntMap source = CaptionLikeMap(60, 300, 11), out(60, 300);
  ApplyFilter(*filter, source, 0, 0, 60, 300, out, 0, 0);
  factory.ReleaseFilter(filter);
  EXPECT_EQ(Fingerprint(out), 13058526069984175782ull);
}
