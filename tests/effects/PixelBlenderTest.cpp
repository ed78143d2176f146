#include "effects/PixelBlender.h"

#include <gtest/gtest.h>

#include <vector>

using namespace k3307;

namespace {

using Bytes = std::vector<BYTE>;

// Where Row and ReferenceRow first differ over the same rows, or -1.
long FirstDifference(const Bytes& fast, const Bytes& reference) {
  for (std::size_t i = 0; i < fast.size(); ++i)
    if (fast[i] != reference[i]) return static_cast<long>(i);
  return -1;
}

}  // namespace

// Every alpha with every source and destination byte, in rows whose alpha changes from
// pixel to pixel (so each group of four mixes values): pixel j of row (base, s) has alpha
// base + j and blue s over blue j, so blue alone meets each (alpha, s, d) once.
TEST(PixelBlender, RowIsTheReferenceForEveryAlphaSourceAndDestination) {
  struct Case {
    int opacity;
    int destBytes;
  } cases[] = {{255, 3}, {255, 4}, {0, 3}, {1, 3}, {77, 3}, {128, 4}, {254, 3}};
  constexpr int Width = 256;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "opacity " << c.opacity << ", destination bytes " << c.destBytes);
    PixelBlender blender(static_cast<BYTE>(c.opacity));
    Bytes source(Width * 4), fast(Width * c.destBytes), reference(Width * c.destBytes);
    for (int base = 0; base < 256; ++base)
      for (int s = 0; s < 256; ++s) {
        for (int j = 0; j < Width; ++j) {
          BYTE* p = &source[j * 4];
          p[0] = static_cast<BYTE>(s), p[1] = static_cast<BYTE>(j * 7 + s), p[2] = static_cast<BYTE>(255 - s);
          p[3] = static_cast<BYTE>(base + j);
          BYTE* q = &fast[j * c.destBytes];
          q[0] = static_cast<BYTE>(j), q[1] = static_cast<BYTE>(s), q[2] = static_cast<BYTE>(s ^ j);
          if (c.destBytes == 4) q[3] = static_cast<BYTE>(j + 1);
        }
        reference = fast;
        blender.Row(source.data(), fast.data(), Width, c.destBytes);
        blender.ReferenceRow(source.data(), reference.data(), Width, c.destBytes);
        long at = FirstDifference(fast, reference);
        ASSERT_EQ(at, -1) << "base " << base << ", s " << s << ", pixel " << at / c.destBytes;
      }
  }
}

// Groups of four of one kind take their own ways (passed over, copied) and rows end in
// every remainder; rows start at any byte. Nothing outside the row's pixels and no fourth
// byte of a 32-bit destination changes.
TEST(PixelBlender, RowsOfAnyWidthAndPlaceTouchOnlyTheirColourBytes) {
  struct Alphas {
    const char* label;
    int (*alpha)(int pixel);
  } kinds[] = {
      {"clear", [](int) { return 0; }},
      {"opaque", [](int) { return 255; }},
      {"one value between", [](int) { return 200; }},
      {"clear, opaque and between in turn", [](int pixel) { return pixel % 3 == 0 ? 0 : pixel % 3 == 1 ? 255 : 91; }},
  };
  constexpr int Guard = 7;
  for (const Alphas& kind : kinds)
    for (int opacity : {255, 160})
      for (int destBytes : {3, 4})
        for (int width : {0, 1, 2, 3, 4, 5, 7, 8, 9, 13})
          for (int offset : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << kind.label << ", opacity " << opacity << ", destination bytes "
                                            << destBytes << ", width " << width << ", offset " << offset);
            Bytes source(offset + width * 4 + Guard), fast(offset + width * destBytes + Guard);
            for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<BYTE>(i * 37 + 11);
            for (std::size_t i = 0; i < fast.size(); ++i) fast[i] = static_cast<BYTE>(i * 53 + 5);
            for (int j = 0; j < width; ++j) source[offset + j * 4 + 3] = static_cast<BYTE>(kind.alpha(j));
            Bytes reference = fast, before = fast;
            PixelBlender blender(static_cast<BYTE>(opacity));
            blender.Row(source.data() + offset, fast.data() + offset, width, destBytes);
            blender.ReferenceRow(source.data() + offset, reference.data() + offset, width, destBytes);
            EXPECT_EQ(fast, reference);
            for (std::size_t i = 0; i < fast.size(); ++i) {
              int inRow = static_cast<int>(i) - offset;
              bool colour = inRow >= 0 && inRow < width * destBytes && inRow % destBytes < 3;
              if (!colour) {
                EXPECT_EQ(fast[i], before[i]) << "byte " << i;
              }
            }
          }
}
