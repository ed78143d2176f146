// The Wine prefixes that run the program (scripts/wine-prefix.sh) map the faces the pages
// name, none of which a PC here has, to one family with Latin and Chinese glyphs.
#include <windows.h>

#include <gtest/gtest.h>

#include "vcl/GdiObjects.h"

namespace {

constexpr wchar_t SubstituteFamily[] = L"Noto Sans CJK SC";
// U+8BBE, the first character of the Chinese "set up", and a Latin capital.
constexpr wchar_t Probe[] = L"\x8BBE" L"A";

struct Measured {
  TEXTMETRICW metrics = {};
  WORD glyphs[2] = {0, 0};
};

Measured Measure(const wchar_t* face, int height) {
  LOGFONTW request = {};
  request.lfHeight = height;
  lstrcpynW(request.lfFaceName, face, LF_FACESIZE);
  vcl::UniqueFont font(CreateFontIndirectW(&request));
  vcl::MemoryDC dc;
  vcl::SelectedObject selected(dc.Get(), font.Get());
  Measured measured;
  GetTextMetricsW(dc.Get(), &measured.metrics);
  GetGlyphIndicesW(dc.Get(), Probe, 2, measured.glyphs, GGI_MARK_NONEXISTING_GLYPHS);
  return measured;
}

}  // namespace

TEST(FontMapping, PageFacesDrawInTheSubstituteFamilyWithChineseGlyphs) {
  for (int height : {22, 85}) {
    Measured family = Measure(SubstituteFamily, height);
    ASSERT_NE(family.glyphs[0], 0xFFFF) << "the substitute family is not installed (fonts-noto-cjk)";
    for (const wchar_t* face : {L"DFSC Sans Core104", L"DFP Sc Sans Heue30_103", L"Verdana", L"Tahoma"}) {
      SCOPED_TRACE(testing::PrintToString(face) + " at height " + std::to_string(height));
      Measured mapped = Measure(face, height);
      EXPECT_NE(mapped.glyphs[0], 0xFFFF) << "no glyph for U+8BBE";
      EXPECT_EQ(mapped.glyphs[0], family.glyphs[0]);
      EXPECT_EQ(mapped.glyphs[1], family.glyphs[1]);
      EXPECT_EQ(mapped.metrics.tmAscent, family.metrics.tmAscent);
      EXPECT_EQ(mapped.metrics.tmDescent, family.metrics.tmDescent);
      EXPECT_EQ(mapped.metrics.tmAveCharWidth, family.metrics.tmAveCharWidth);
    }
  }
}
