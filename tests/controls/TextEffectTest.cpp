/*
 * Checks the text effects and the sets that hold one for each button state. A set makes the effect
 * of a state other than Raised when it is first read, from Raised as it stands then, so the order
 * of reads and writes decides what that state contains. Changes travel upward through callbacks:
 * an effect reports to its set, which reports onward with itself as the sender. The radio version
 * holds an unchecked set and a checked one, and the checked set is copied from the unchecked one
 * on first read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/GsButtonOuterGlowTextEffect.h"
#include "controls/GsRadioButtonOuterGlowTextEffect.h"
#include "controls/GsTextMargins.h"
#include "controls/GsTextRadiationEffect.h"

using namespace k3307;

namespace {

// A system colour rather than an RGB value: VCL marks these with FF in the high byte, and the low
// byte is the index COLOR_GRAYTEXT, 17.
constexpr vcl::TColor clGrayText = static_cast<vcl::TColor>(0xFF000011);

// Compares by value, so two separate font objects can match; properties beyond these three, such
// as style, are not compared.
void ExpectSameFont(const vcl::TFont& a, const vcl::TFont& b) {
  EXPECT_EQ(a.Name(), b.Name());
  EXPECT_EQ(a.Height(), b.Height());
  EXPECT_EQ(a.Color(), b.Color());
}

// Opacity, radius and colour all differ from the initial 255, 0 and 0x00BFFFFF, so a copy of
// Raised can be told from a newly made effect.
void StyleRaised(GsButtonOuterGlowTextEffect& effects) {
  vcl::TFont font;
  font.SetName(L"DFSC Sans Core104");
  font.SetHeight(20);
  font.SetColor(0x0D0D0D);
  effects.Raised().SetFont(font);
  effects.Raised().SetOpacity(160);
  effects.Raised().SetRadius(3);
  effects.Raised().SetColor(0x123456);
}

}  // namespace

TEST(TextEffect, StartsWithTheInitialGlow) {
  GsTextRadiationEffect effect;
  EXPECT_EQ(effect.Opacity(), 255);
  EXPECT_EQ(effect.Radius(), 0u);
  EXPECT_EQ(effect.Spread(), 0);
  EXPECT_EQ(effect.Color(), 0x00BFFFFF);
  EXPECT_EQ(effect.RadiationX(), 0);
  EXPECT_EQ(effect.RadiationY(), 0);
  EXPECT_EQ(effect.OffsetX(), 0);
  EXPECT_EQ(effect.OffsetY(), 0);
  ExpectSameFont(effect.Font(), vcl::TFont());
}

TEST(TextEffect, SettersNotifyOnlyChangesAndReachTheGlowPainter) {
  int notices = 0;
  // The callback refers to effect inside effect's own initializer. That works because it takes
  // only the address, which is valid before construction ends.
  GsTextRadiationEffect effect([&](vcl::TPersistent* sender) {
    EXPECT_EQ(dynamic_cast<GsTextRadiationEffect*>(sender), &effect);
    ++notices;
  });
  // Writes of the values already there, including the effect's own font object, must stay silent.
  effect.SetRadius(0);
  effect.SetOpacity(255);
  effect.SetColor(0x00BFFFFF);
  effect.SetOffsetX(0);
  effect.SetFont(effect.Font());
  EXPECT_EQ(notices, 0);
  effect.SetRadius(4);
  effect.SetSpread(9);
  effect.SetRadiationX(1);
  effect.SetRadiationY(2);
  effect.SetOffsetY(3);
  // This font has the same name, height and colour as the current one, yet setting it counts as a
  // change because it is another object. With the five numbers above it makes six notices.
  vcl::TFont other;
  effect.SetFont(other);
  EXPECT_EQ(notices, 6);
  // The glow painter must show the new values at once, with no drawing in between.
  EXPECT_EQ(effect.GlowPainter().Radius(), 4);
  EXPECT_EQ(effect.GlowPainter().Spread(), 9);
  EXPECT_EQ(effect.GlowPainter().RadiationY(), 2);
}

TEST(TextEffect, AssignCopiesEverythingAndNotifiesOnce) {
  GsTextRadiationEffect source;
  source.SetOpacity(10);
  source.SetRadius(2);
  source.SetSpread(30);
  source.SetColor(0x445566);
  source.SetRadiationX(-1);
  source.SetRadiationY(5);
  source.SetOffsetX(6);
  source.SetOffsetY(7);
  source.Font().SetName(L"Verdana");
  int notices = 0;
  GsTextRadiationEffect dest([&](vcl::TPersistent*) { ++notices; });
  dest.Assign(source);
  // Eight values and a font change, but they arrive as a single notice, so an owner reacts once to
  // a complete effect.
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(dest.Opacity(), 10);
  EXPECT_EQ(dest.Radius(), 2u);
  EXPECT_EQ(dest.Spread(), 30);
  EXPECT_EQ(dest.Color(), 0x445566);
  EXPECT_EQ(dest.RadiationX(), -1);
  EXPECT_EQ(dest.RadiationY(), 5);
  EXPECT_EQ(dest.OffsetX(), 6);
  EXPECT_EQ(dest.OffsetY(), 7);
  ExpectSameFont(dest.Font(), source.Font());
  EXPECT_NE(&dest.Font(), &source.Font());
}

TEST(TextEffect, MarginsNotifyEveryWrite) {
  int notices = 0;
  GsTextMargins margins([&](vcl::TPersistent*) { ++notices; });
  margins.SetLeft(0);
  margins.SetTop(0);
  EXPECT_EQ(notices, 2);
  GsTextMargins source;
  source.SetLeft(16);
  source.SetRight(1);
  source.SetTop(2);
  source.SetBottom(3);
  margins.Assign(source);
  // The two writes of 0 were counted separately; Assign adds just one for all four margins, which
  // makes 3.
  EXPECT_EQ(notices, 3);
  EXPECT_EQ(margins.Left(), 16);
  EXPECT_EQ(margins.Bottom(), 3);
}

TEST(TextEffect, StatesAreMadeOnFirstReadFromRaisedAsItIsThen) {
  GsButtonOuterGlowTextEffect effects;
  StyleRaised(effects);
  // Exists only asks and makes nothing, so the states are still unmade for the reads below. The
  // loop starts at 1 because Raised, state 0, is already in use.
  for (int state = 1; state < GsStateCount; ++state) EXPECT_FALSE(effects.Exists(state));

  // Sunken: initial glow, Raised's font, offset (2, 2).
  GsTextRadiationEffect& sunken = effects.Sunken();
  EXPECT_EQ(sunken.Opacity(), 255);
  EXPECT_EQ(sunken.Radius(), 0u);
  EXPECT_EQ(sunken.Color(), 0x00BFFFFF);
  EXPECT_EQ(sunken.OffsetX(), 2);
  EXPECT_EQ(sunken.OffsetY(), 2);
  ExpectSameFont(sunken.Font(), effects.Raised().Font());

  // Hovered, Focused, Active: copies of Raised.
  for (int state : {gsHovered, gsFocused, gsActive}) {
    SCOPED_TRACE(state);
    GsTextRadiationEffect& effect = effects.Effect(state);
    EXPECT_EQ(effect.Opacity(), 160);
    EXPECT_EQ(effect.Radius(), 3u);
    EXPECT_EQ(effect.Color(), 0x123456);
    EXPECT_EQ(effect.OffsetX(), 0);
    ExpectSameFont(effect.Font(), effects.Raised().Font());
  }

  // Disabled: a copy in the grey-text colour.
  EXPECT_EQ(effects.Disabled().Opacity(), 160);
  EXPECT_EQ(effects.Disabled().Font().Color(), clGrayText);
  EXPECT_EQ(effects.Disabled().Font().Name(), L"DFSC Sans Core104");

  // Later changes of Raised stay in Raised.
  effects.Raised().SetOpacity(20);
  effects.Raised().Font().SetHeight(40);
  EXPECT_EQ(effects.Hovered().Opacity(), 160);
  // The font is a separate object as well: setting Raised's font to 40 in place leaves Hovered's
  // at the 20 it was made with.
  EXPECT_EQ(effects.Hovered().Font().Height(), 20);
}

TEST(TextEffect, PaintersByStateAndTheirLazyEffects) {
  GsButtonOuterGlowTextEffect effects;
  EXPECT_EQ(&effects.GetPainter(false, gsFocused), &effects.Focused().Painter());
  // State numbers outside the range, such as 6 and -3, get Raised's painter instead of failing.
  for (int state : {0, 6, -3}) EXPECT_EQ(&effects.GetPainter(true, state), &effects.Raised().Painter());
  EXPECT_FALSE(effects.Exists(gsActive));
  // The returned painter is not needed; the call is made because asking for it makes the Active
  // effect.
  effects.GetPainter(false, gsActive);
  EXPECT_TRUE(effects.Exists(gsActive));
}

TEST(TextEffect, SetsPassChangesOnAsThemselves) {
  std::vector<vcl::TPersistent*> senders;
  GsButtonOuterGlowTextEffect effects([&](vcl::TPersistent* sender) { senders.push_back(sender); });
  effects.Raised().SetRadius(1);
  effects.Raised().SetRadius(1);
  effects.Hovered().SetOpacity(3);
  // The number of notices is left open here; what matters is that some came and that each names
  // the set.
  ASSERT_FALSE(senders.empty());
  for (vcl::TPersistent* sender : senders) EXPECT_EQ(sender, &effects);
  std::size_t before = senders.size();
  GsTextRadiationEffect given;
  given.SetSpread(5);
  effects.SetActive(given);
  EXPECT_EQ(effects.Active().Spread(), 5);
  EXPECT_EQ(senders.size(), before + 2);  // made, then assigned

  std::vector<vcl::TPersistent*> radioSenders;
  GsRadioButtonOuterGlowTextEffect radio([&](vcl::TPersistent* sender) { radioSenders.push_back(sender); });
  radio.Checked().Raised().SetRadius(2);
  ASSERT_FALSE(radioSenders.empty());
  // The change starts in an effect of the checked set and must arrive with the radio object as its
  // sender, not the inner set.
  EXPECT_EQ(radioSenders.back(), &radio);
}

TEST(TextEffect, AssignMakesAndCopiesEveryState) {
  GsButtonOuterGlowTextEffect source, dest;
  StyleRaised(source);
  source.Sunken().SetOffsetX(1);
  dest.Assign(source);
  // Assign makes the missing states in the source as well as in the destination, so both end up
  // complete.
  for (int state = 0; state < GsStateCount; ++state) {
    EXPECT_TRUE(source.Exists(state));
    EXPECT_TRUE(dest.Exists(state));
  }
  // A newly made Sunken would have an offset of 2, so the 1 shows that the source's own value was
  // copied.
  EXPECT_EQ(dest.Sunken().OffsetX(), 1);
  EXPECT_EQ(dest.Disabled().Font().Color(), clGrayText);
  EXPECT_EQ(dest.Focused().Radius(), 3u);
}

TEST(TextEffect, RadioCheckedSetIsACopyOfUncheckedWhenFirstRead) {
  GsRadioButtonOuterGlowTextEffect radio;
  EXPECT_FALSE(radio.CheckedExists());
  radio.Unchecked().Raised().SetOpacity(100);
  EXPECT_EQ(&radio.GetPainter(false, gsHovered), &radio.Unchecked().Hovered().Painter());
  // Asking for an unchecked painter must not make the checked set, or it would be copied from the
  // unchecked one too early.
  EXPECT_FALSE(radio.CheckedExists());
  TTextPainter& checkedHovered = radio.GetPainter(true, gsHovered);
  EXPECT_TRUE(radio.CheckedExists());
  EXPECT_EQ(&checkedHovered, &radio.Checked().Hovered().Painter());
  EXPECT_EQ(radio.Checked().Raised().Opacity(), 100);
  radio.Unchecked().Raised().SetOpacity(7);
  // The checked set was copied while the opacity was 100, so the later 7 stays in the unchecked
  // set.
  EXPECT_EQ(radio.Checked().Raised().Opacity(), 100);

  GsRadioButtonOuterGlowTextEffect copy;
  copy.Assign(radio);
  EXPECT_EQ(copy.Unchecked().Raised().Opacity(), 7);
  // A checked set made anew from the copy's unchecked one would give 7; the 100 shows that Assign
  // copies both sets.
  EXPECT_EQ(copy.Checked().Raised().Opacity(), 100);
}
