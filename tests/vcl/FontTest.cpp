/*
 * Checks the defaults of TFont, when OnChange fires, and which changes touch the platform font
 * behind Handle().
 */
#include "vcl/Font.h"

#include <gtest/gtest.h>

using namespace vcl;

TEST(Font, StartsAsTheFrameworkDefault) {
  TFont font;
  EXPECT_EQ(font.Name(), L"Tahoma");
  EXPECT_EQ(font.Height(), -11);
  EXPECT_EQ(font.Color(), clWindowText);
}

TEST(Font, SettersNotifyOnlyRealChanges) {
  TFont font;
  int changes = 0;
  font.OnChange = [&](TPersistent* sender) {
    EXPECT_EQ(sender, &font);
    ++changes;
  };
  font.SetName(L"Tahoma");
  font.SetHeight(-11);
  font.SetColor(clWindowText);
  // The three values equal the defaults, so setting them again must stay silent.
  EXPECT_EQ(changes, 0);
  font.SetName(L"Verdana");
  font.SetHeight(20);
  font.SetColor(clWhite);
  EXPECT_EQ(changes, 3);
}

TEST(Font, AssignCopiesEverythingAndNotifies) {
  TFont source, dest;
  source.SetName(L"Liberation Sans");
  source.SetHeight(22);
  source.SetColor(0x3E3E3E);
  int changes = 0;
  dest.OnChange = [&](TPersistent*) { ++changes; };
  dest.Assign(source);
  EXPECT_EQ(dest.Name(), L"Liberation Sans");
  EXPECT_EQ(dest.Height(), 22);
  EXPECT_EQ(dest.Color(), 0x3E3E3E);
  // Name, height and colour all differ, yet Assign reports them as one change, not three.
  EXPECT_EQ(changes, 1);
}

TEST(Font, ColourChangeKeepsThePlatformFont) {
  TFont font;
  HFONT before = font.Handle();
  font.SetColor(clWhite);
  // Colour is set on the device context and is no part of a LOGFONTW, so the same HFONT can be
  // kept. Height is part of it, so the handle read below has to describe the new value.
  EXPECT_EQ(font.Handle(), before);
  LOGFONTW info = {};
  font.SetHeight(33);
  ASSERT_NE(GetObjectW(font.Handle(), sizeof(info), &info), 0);
  EXPECT_EQ(info.lfHeight, 33);
}
