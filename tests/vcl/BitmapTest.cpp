/*
 * Pins down how TBitmap lays out its pixels, what resizing and conversion do to them, when it
 * reports a change and who owns the image behind it. The tests write bytes through ScanLine or
 * colours through the canvas, then read them back, mostly with PixelOf, so a canvas that drew into
 * an outdated image would show up as wrong bytes.
 */
#include "vcl/Bitmap.h"

#include <gtest/gtest.h>

#include "vcl/Canvas.h"
#include "vcl/Exceptions.h"

using namespace vcl;

namespace {

struct Bgra {
  int b, g, r, a;
  bool operator==(const Bgra&) const = default;
};

// A 24-bit pixel has no alpha and reports -1, a value no byte can have. Each format other than
// pf32bit is read as three bytes per pixel, so a palette bitmap has to be converted before it is
// passed here.
Bgra PixelOf(TBitmap& bitmap, int x, int y) {
  const BYTE* row = bitmap.ScanLine(y);
  int size = bitmap.PixelFormat() == pf32bit ? 4 : 3;
  const BYTE* p = row + x * size;
  return {p[0], p[1], p[2], size == 4 ? p[3] : -1};
}

// The brush keeps this colour afterwards, which matters because a growing bitmap fills its new
// area with the brush colour.
void FillSolid(TBitmap& bitmap, const RECT& rect, TColor color) {
  bitmap.Canvas().Brush().SetColor(color);
  bitmap.Canvas().FillRect(rect);
}

}  // namespace

TEST(Bitmap, RowZeroIsTheTopRowInBothFormats) {
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    SCOPED_TRACE(format);
    TBitmap bitmap(5, 4, format);
    FillSolid(bitmap, {0, 0, 5, 4}, clBlack);
    bitmap.Canvas().SetPixel(2, 0, RGB(10, 20, 30));
    EXPECT_EQ(PixelOf(bitmap, 2, 0).r, 10);
    EXPECT_EQ(PixelOf(bitmap, 2, 0).g, 20);
    EXPECT_EQ(PixelOf(bitmap, 2, 0).b, 30);
    // The pixel was set in the top row; had the rows been counted from the bottom, it would turn
    // up in row 3.
    EXPECT_EQ(PixelOf(bitmap, 2, 3).r, 0);
    // Rows are DWORD-aligned: a 5-pixel 24-bit row takes 16 bytes.
    EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), format == pf24bit ? 16 : 20);
  }
}

TEST(Bitmap, ScanLineOutsideThePictureRaises) {
  TBitmap bitmap(2, 2);
  // Two rows make 0 and 1 the valid indexes, and an empty bitmap has none, so even row 0 raises
  // there.
  EXPECT_THROW(bitmap.ScanLine(2), EInvalidGraphic);
  EXPECT_THROW(bitmap.ScanLine(-1), EInvalidGraphic);
  TBitmap empty;
  EXPECT_THROW(empty.ScanLine(0), EInvalidGraphic);
}

TEST(Bitmap, GrowingKeepsThePictureAndFillsTheRestWithTheBrushColour) {
  TBitmap bitmap(2, 2, pf32bit);
  bitmap.ScanLine(1)[4] = 7;  // pixel (1, 1), blue
  // Byte 1 * 4 + 3 is the alpha of the same pixel.
  bitmap.ScanLine(1)[7] = 200;
  bitmap.SetSize(3, 3);
  // Green and red were not set, so their expected values are taken from the bitmap itself; the
  // comparison is about blue 7 and alpha 200.
  EXPECT_EQ(PixelOf(bitmap, 1, 1), (Bgra{7, bitmap.ScanLine(1)[5], bitmap.ScanLine(1)[6], 200}));
  EXPECT_EQ(PixelOf(bitmap, 2, 2), (Bgra{255, 255, 255, 0}));
  bitmap.SetHeight(1);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 1);
}

// The factories size new bitmaps one side at a time.
TEST(Bitmap, SettingOneSideOfAnEmptyBitmapKeepsIt) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetWidth(5);
  EXPECT_EQ(bitmap.Width(), 5);
  // One side alone gives no pixels, yet the width has to be remembered until the height arrives.
  EXPECT_TRUE(bitmap.Empty());
  bitmap.SetHeight(10);
  EXPECT_EQ(bitmap.Width(), 5);
  EXPECT_EQ(bitmap.Height(), 10);
  EXPECT_FALSE(bitmap.Empty());
  EXPECT_NE(bitmap.ScanLine(9), nullptr);
}

TEST(Bitmap, FormatChangesConvertThePixels) {
  TBitmap bitmap(2, 1, pf32bit);
  BYTE* row = bitmap.ScanLine(0);
  const BYTE pixels[8] = {1, 2, 3, 4, 250, 251, 252, 253};
  std::copy(pixels, pixels + 8, row);
  bitmap.SetPixelFormat(pf24bit);
  EXPECT_EQ(PixelOf(bitmap, 0, 0), (Bgra{1, 2, 3, -1}));
  EXPECT_EQ(PixelOf(bitmap, 1, 0), (Bgra{250, 251, 252, -1}));
  bitmap.SetPixelFormat(pf32bit);
  // Alpha was lost in the 24-bit step, so it comes back as 0 and not as the former 253.
  EXPECT_EQ(PixelOf(bitmap, 1, 0), (Bgra{250, 251, 252, 0}));
}

TEST(Bitmap, PaletteFormatsHoldTheStandardColoursAndConvertExactly) {
  for (TPixelFormat format : {pf4bit, pf8bit}) {
    SCOPED_TRACE(format);
    TBitmap bitmap(4, 2, format);
    FillSolid(bitmap, {0, 0, 4, 2}, RGB(255, 0, 0));
    FillSolid(bitmap, {2, 0, 4, 2}, RGB(0, 0, 255));
    // PixelOf can't read palette indexes, hence the conversion. Afterwards (0, 1) lies in the red
    // left half and (3, 0) in the blue right half.
    bitmap.SetPixelFormat(pf24bit);
    EXPECT_EQ(PixelOf(bitmap, 0, 1), (Bgra{0, 0, 255, -1}));
    EXPECT_EQ(PixelOf(bitmap, 3, 0), (Bgra{255, 0, 0, -1}));
  }
}

TEST(Bitmap, UnsupportedFormatsAreRefused) {
  TBitmap bitmap;
  EXPECT_THROW(bitmap.SetPixelFormat(pf16bit), EInvalidGraphic);
  // The refused change leaves the format the bitmap started with.
  EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
}

TEST(Bitmap, AssignMakesAnIndependentCopy) {
  TBitmap source(3, 2, pf32bit);
  // Byte 11 is 2 * 4 + 3, the alpha of pixel (2, 1).
  source.ScanLine(1)[11] = 99;
  TBitmap copy;
  copy.Assign(source);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Height(), 2);
  EXPECT_EQ(copy.PixelFormat(), pf32bit);
  EXPECT_EQ(copy.ScanLine(1)[11], 99);
  copy.ScanLine(1)[11] = 1;
  EXPECT_EQ(source.ScanLine(1)[11], 99);
  EXPECT_NE(copy.Handle(), source.Handle());

  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
}

// A pending decode runs once, at the first use of the pixels: not for what needs none
// (its own size and format again, a copy onto itself).
TEST(Bitmap, APendingDecodeWaitsForTheFirstUseOfThePixels) {
  int loads = 0;
  TBitmap bitmap;
  // The size and format are given apart from the decode, so the calls below can be recognised as
  // changing nothing. The callback itself uses the target's ScanLine, and the final count of 1
  // shows that this doesn't start a second decode.
  bitmap.SetDeferred(3, 2, pf32bit, [&](TBitmap& target) {
    ++loads;
    target.SetSize(3, 2);
    target.ScanLine(1)[11] = 99;
  });
  bitmap.Assign(bitmap);
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetSize(3, 2);
  EXPECT_EQ(loads, 0);
  EXPECT_TRUE(bitmap.Deferred());
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.ScanLine(1)[11], 99);
  EXPECT_EQ(loads, 1);
}

TEST(Bitmap, AssignFromAnotherClassRaises) {
  TBitmap bitmap;
  TFont font;
  EXPECT_THROW(bitmap.Assign(font), EConvertError);
}

TEST(Bitmap, ChangeEventFollowsSizeFormatAssignAndCanvasDrawing) {
  TBitmap bitmap;
  int changes = 0;
  bitmap.OnChange = [&](TPersistent* sender) {
    EXPECT_EQ(sender, &bitmap);
    ++changes;
  };
  bitmap.SetSize(4, 4);
  EXPECT_EQ(changes, 1);
  bitmap.SetSize(4, 4);
  EXPECT_EQ(changes, 1);
  bitmap.SetPixelFormat(pf32bit);
  EXPECT_EQ(changes, 2);
  bitmap.Canvas().FillRect({0, 0, 1, 1});
  EXPECT_EQ(changes, 3);
  TBitmap other(1, 1);
  bitmap.Assign(other);
  EXPECT_EQ(changes, 4);
  bitmap.ScanLine(0)[0] = 5;
  // ScanLine hands out plain memory, so the bitmap doesn't notice a write through it and sends no
  // event.
  EXPECT_EQ(changes, 4);
}

TEST(Bitmap, CanvasFollowsTheImageAcrossResizes) {
  TBitmap bitmap(2, 2);
  TCanvas& canvas = bitmap.Canvas();
  FillSolid(bitmap, {0, 0, 2, 2}, clBlack);
  bitmap.SetSize(8, 8);
  FillSolid(bitmap, {6, 6, 8, 8}, RGB(0, 255, 0));
  // Pixel (7, 7) lies outside the old 2 x 2 image, so it turns green only if the canvas draws into
  // the new one.
  EXPECT_EQ(PixelOf(bitmap, 7, 7), (Bgra{0, 255, 0, -1}));
  EXPECT_EQ(&canvas, &bitmap.Canvas());
}

// The way a picture made on another thread reaches the bitmap that shows it: the image
// moves, with its pixels and format, and nothing is copied or left behind.
TEST(Bitmap, AReleasedImageMovesWithItsPixelsIntoAnotherBitmap) {
  TBitmap made(3, 2, pf32bit);
  FillSolid(made, {0, 0, 3, 2}, 0x203040);
  // Set after the fill, because filling through the canvas leaves alpha at 0, as pixel (0, 0)
  // shows below.
  made.ScanLine(1)[2 * 4 + 3] = 0x7F;
  // From here the caller holds the image, until SetHandle passes it to the second bitmap.
  HBITMAP image = made.ReleaseHandle();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(made.Empty());
  EXPECT_EQ(made.Handle(), nullptr);

  TBitmap shown;
  shown.Canvas().Brush().SetColor(clWhite);  // a canvas that must follow the new image
  shown.SetHandle(image);
  EXPECT_EQ(shown.Handle(), image);
  EXPECT_EQ(shown.Width(), 3);
  EXPECT_EQ(shown.Height(), 2);
  EXPECT_EQ(shown.PixelFormat(), pf32bit);
  // A TColor keeps blue in its high byte, so 0x203040 reads as blue 0x20, green 0x30, red 0x40.
  EXPECT_EQ(PixelOf(shown, 0, 0), (Bgra{0x20, 0x30, 0x40, 0}));
  EXPECT_EQ(PixelOf(shown, 2, 1), (Bgra{0x20, 0x30, 0x40, 0x7F}));
  EXPECT_EQ(GetPixel(shown.Canvas().Handle(), 1, 1), 0x203040u);
}

TEST(Bitmap, AnImageThatIsNoDibSectionIsRefusedAndStaysTheCallers) {
  // CreateBitmap makes a device-dependent bitmap, which has no pixel memory that ScanLine could
  // point into.
  HBITMAP device = CreateBitmap(4, 4, 1, 32, nullptr);
  TBitmap bitmap(2, 2, pf24bit);
  EXPECT_THROW(bitmap.SetHandle(device), EInvalidGraphic);
  EXPECT_EQ(bitmap.Width(), 2);
  BITMAP info;
  // GetObjectW returns 0 for a handle that no longer exists, so the full size proves that the
  // image survived the refusal. The caller still has to delete it.
  EXPECT_EQ(GetObjectW(device, sizeof info, &info), static_cast<int>(sizeof info));  // not deleted
  DeleteObject(device);
}
