/*
 * Checks drawing through TCanvas by reading back what arrives in bitmap bytes, pixels or the
 * device context. The bitmap cases paint through the canvas that a TBitmap hands out and read the
 * result with ScanLine or Pixel. The last two use a bare TCanvas: one is lent a context with
 * SetHandle, the other has none and must raise.
 */
#include "vcl/Canvas.h"

#include <gtest/gtest.h>

#include "vcl/Bitmap.h"

using namespace vcl;

TEST(Canvas, CopyRectBetween32BitPicturesKeepsAlpha) {
  TBitmap source(4, 4, pf32bit), dest(4, 4, pf32bit);
  for (int y = 0; y < 4; ++y)
    for (int i = 0; i < 16; ++i) source.ScanLine(y)[i] = static_cast<BYTE>(y * 16 + i);
  // Source pixel (0,0) lands on (1,1), so its four bytes start at offset 4 of row 1. The alpha
  // byte of source pixel (1,1) is 16 + 7 = 23 and ends up at offset 4 + 7 of row 2.
  dest.Canvas().CopyRect({1, 1, 3, 3}, source.Canvas(), {0, 0, 2, 2});
  const BYTE* row = dest.ScanLine(1) + 4;
  EXPECT_EQ(row[0], 0);
  EXPECT_EQ(row[3], 3);
  EXPECT_EQ(dest.ScanLine(2)[4 + 7], 16 + 7);
  EXPECT_EQ(dest.ScanLine(0)[3], 0);  // outside: untouched
}

TEST(Canvas, CopyModeIsApplied) {
  TBitmap source(2, 1), dest(2, 1);
  source.Canvas().Brush().SetColor(RGB(0x0F, 0, 0));
  source.Canvas().FillRect({0, 0, 2, 1});
  dest.Canvas().Brush().SetColor(RGB(0xF0, 0, 0));
  dest.Canvas().FillRect({0, 0, 2, 1});
  dest.Canvas().SetCopyMode(cmSrcPaint);
  dest.Canvas().Draw(0, 0, source);
  // Byte 2 is red, since rows store blue, green, red. SRCPAINT ORs the two: 0x0F | 0xF0 = 0xFF,
  // where a plain copy would leave 0x0F.
  EXPECT_EQ(dest.ScanLine(0)[2], 0xFF);
}

TEST(Canvas, StretchDrawScalesTheWholeBitmap) {
  TBitmap source(2, 1), dest(4, 2);
  source.Canvas().SetPixel(0, 0, RGB(255, 0, 0));
  source.Canvas().SetPixel(1, 0, RGB(0, 0, 255));
  dest.Canvas().StretchDraw({0, 0, 4, 2}, source);
  EXPECT_EQ(dest.Canvas().Pixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dest.Canvas().Pixel(2, 0), RGB(0, 0, 255));
}

TEST(Canvas, ClearBrushFillsNothing) {
  TBitmap bitmap(2, 2);
  bitmap.Canvas().Brush().SetColor(clBlack);
  bitmap.Canvas().FillRect({0, 0, 2, 2});
  bitmap.Canvas().Brush().SetColor(clWhite);
  bitmap.Canvas().Brush().SetStyle(bsClear);
  bitmap.Canvas().FillRect({0, 0, 2, 2});
  EXPECT_EQ(bitmap.Canvas().Pixel(1, 1), RGB(0, 0, 0));
}

TEST(Canvas, FontChangesReachTheDeviceContext) {
  TBitmap bitmap(10, 10);
  TCanvas& canvas = bitmap.Canvas();
  canvas.Font().SetName(L"Liberation Sans");
  canvas.Font().SetHeight(10);
  SIZE small = {};
  GetTextExtentPoint32W(canvas.Handle(), L"Hello", 5, &small);
  canvas.Font().SetHeight(40);
  SIZE large = {};
  GetTextExtentPoint32W(canvas.Handle(), L"Hello", 5, &large);
  EXPECT_GT(large.cy, 3 * small.cy);
  canvas.Font().SetColor(RGB(1, 2, 3));
  EXPECT_EQ(GetTextColor(canvas.Handle()), RGB(1, 2, 3));
}

TEST(Canvas, ForeignContextGetsItsOwnObjectsBack) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    canvas.Font().SetHeight(30);
    EXPECT_EQ(canvas.Handle(), dc);
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), font);
    // Letting go of the context has to select its first font and brush back in, before DeleteDC
    // and while the canvas still owns its own.
    canvas.SetHandle(nullptr);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  }
  DeleteDC(dc);
}

TEST(Canvas, DrawingOnACanvasWithoutContextRaises) {
  TCanvas canvas;
  EXPECT_THROW(canvas.FillRect({0, 0, 1, 1}), EInvalidGraphic);
}
