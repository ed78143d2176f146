/*
 * Exercises the bitmap sets that hold one picture per button state: which picture is used when a
 * state's own is empty, how writes are copied and reported through a callback with an index, and
 * how Assign copies a whole set. The radio version joins two such sets and numbers the unchecked
 * bitmaps 0 to 5 and the checked ones 6 to 11.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "controls/GsButtonAppearance.h"
#include "controls/GsRadioButtonAppearance.h"
#include "vcl/Canvas.h"

using namespace k3307;
using vcl::TBitmap;

namespace {

// A nonzero size is enough to make a slot count as filled; no pixels are written.
void Give(TBitmap& bitmap, int width) { bitmap.SetSize(width, 1); }

// The used index for every state 0..5 (and two indices outside).
std::vector<int> UsedIndices(GsCtrlAppearance& appearance, bool checked) {
  std::vector<int> used;
  for (int state : {0, 1, 2, 3, 4, 5, 6, -1}) {
    // No valid answer is -99, so a GetBitmap that left the index unwritten would show in the
    // comparison.
    int index = -99;
    appearance.GetBitmap(checked, state, index);
    used.push_back(index);
  }
  return used;
}

}  // namespace

TEST(Appearance, EmptyStatesFallBack) {
  struct Case {
    const char* label;
    std::vector<int> filled;
    std::vector<int> used;  // for states 0..5, then 6 and -1
  } cases[] = {
      {"Raised and Hovered", {gsRaised, gsHovered}, {0, 2, 2, 0, 2, 2, 0, 0}},
      {"Raised only", {gsRaised}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"nothing", {}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"all", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 0, 0}},
      {"Hovered without Raised", {gsHovered}, {0, 2, 2, 0, 2, 2, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GsButtonAppearance appearance;
    for (int index : c.filled) Give(appearance.Bitmap(index), index + 1);
    // With Raised (0) and Hovered (2) filled, states 1, 4 and 5 use 2 and state 3 uses 0. With
    // nothing filled the answer is still 0, so callers get an empty bitmap and a valid index.
    EXPECT_EQ(UsedIndices(appearance, false), c.used);
    int used = -1;
    TBitmap& bitmap = appearance.GetBitmap(false, gsFocused, used);
    // The index and the returned reference must name the same slot.
    EXPECT_EQ(&bitmap, &appearance.Bitmap(used));
  }
}

TEST(Appearance, RadioFallsBackToTheUncheckedSet) {
  GsRadioButtonAppearance radio;
  Give(radio.Unchecked().Raised(), 1);
  Give(radio.Unchecked().Hovered(), 2);
  // Checked, but the checked set is empty: the unchecked bitmaps, indices below 6.
  EXPECT_EQ(UsedIndices(radio, true), (std::vector<int>{0, 2, 2, 0, 2, 2, 0, 0}));
  // Checked set with Raised only: every state shows it, as index 6.
  Give(radio.Checked().Raised(), 3);
  int used = -1;
  TBitmap& bitmap = radio.GetBitmap(true, gsHovered, used);
  EXPECT_EQ(&bitmap, &radio.Checked().Raised());
  EXPECT_EQ(used, 6);
  // Filling the checked set must leave the answers for unchecked as they were.
  EXPECT_EQ(UsedIndices(radio, false), (std::vector<int>{0, 2, 2, 0, 2, 2, 0, 0}));
}

TEST(Appearance, WritesAreCopiedAndReportedWithTheirIndex) {
  std::vector<std::pair<vcl::TPersistent*, int>> reports;
  GsButtonAppearance appearance([&](vcl::TPersistent* sender, int index) { reports.emplace_back(sender, index); });
  TBitmap picture(3, 2, vcl::pf32bit);
  // A marker in the second row shows that pixels are copied and not just the size.
  picture.ScanLine(1)[0] = 77;
  appearance.SetActive(picture);
  EXPECT_EQ(appearance.Active().Width(), 3);
  EXPECT_EQ(appearance.Active().ScanLine(1)[0], 77);
  EXPECT_NE(&appearance.Active(), &picture);
  EXPECT_TRUE(appearance.Focused().Empty());
  // The copy's own change notice, then the write's.
  EXPECT_EQ(reports, (std::vector<std::pair<vcl::TPersistent*, int>>{{&appearance, 5}, {&appearance, 5}}));

  reports.clear();
  // Drawing directly on a slot's canvas bypasses the setters, yet it must still be reported, once.
  appearance.Hovered().Canvas().FillRect({0, 0, 1, 1});
  EXPECT_EQ(reports, (std::vector<std::pair<vcl::TPersistent*, int>>{{&appearance, 2}}));
}

TEST(Appearance, RadioReportsCheckedBitmapsFromSix) {
  std::vector<int> indices;
  GsRadioButtonAppearance radio([&](vcl::TPersistent* sender, int index) {
    indices.push_back(index);
    // The sender is the radio appearance itself, not the inner set that holds the bitmap.
    EXPECT_NE(dynamic_cast<GsRadioButtonAppearance*>(sender), nullptr);
  });
  Give(radio.Checked().Hovered(), 1);
  Give(radio.Unchecked().Raised(), 1);
  Give(radio.Checked().Active(), 1);
  // A checked index is the state plus 6: Hovered 2 gives 8 and Active 5 gives 11, while unchecked
  // Raised stays 0.
  EXPECT_EQ(indices, (std::vector<int>{8, 0, 11}));
}

TEST(Appearance, AssignCopiesEveryBitmapIntoTheDestinationsOwnObjects) {
  GsRadioButtonAppearance source, dest;
  for (int i = 0; i < 6; ++i) {
    // Widths 1 to 6 and 11 to 16 are all different, so a swapped slot or set would show.
    Give(source.Unchecked().Bitmap(i), i + 1);
    Give(source.Checked().Bitmap(i), i + 11);
  }
  GsButtonAppearance* keptUnchecked = &dest.Unchecked();
  dest.Assign(source);
  EXPECT_EQ(&dest.Unchecked(), keptUnchecked);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(dest.Unchecked().Bitmap(i).Width(), i + 1);
    EXPECT_EQ(dest.Checked().Bitmap(i).Width(), i + 11);
    EXPECT_NE(&dest.Checked().Bitmap(i), &source.Checked().Bitmap(i));
  }
  GsButtonAppearance button;
  // A plain button set cannot take over a radio set, and Assign says so by throwing.
  EXPECT_THROW(button.Assign(source), vcl::EConvertError);
}
