/*
 * Checks how PNG files end up in a TBitmap, both through LoadPngFile and through PngManager
 * objects bound to a particular library file. A test writes a small file into the fixture's
 * temporary folder, loads it, and compares the bitmap flattened to a list of channel values, blue
 * first. Loads meant to fail start from a known picture, so that a bitmap left alone can be told
 * from one cleared or half written. Record checks use a fake library whose output the file's text
 * dictates, and the last test compares decoded PngSuite pictures with stored reference pixels.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "common/ProgramDirectory.h"
#include "common/UniqueHandle.h"
#include "effects/PngManager.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"
#include "vcl/Exceptions.h"

using namespace k3307;
namespace png = k3307::test::png;
using vcl::TBitmap;

namespace {

using Pixels = std::vector<int>;  // B, G, R(, A) of every pixel, row by row

// Reads row by row through ScanLine, so padding at the end of a row never enters the list.
// Anything but pf32bit is taken as three bytes a pixel, so callers must have the bitmap in a
// 24-bit or 32-bit format.
Pixels PixelsOf(TBitmap& bitmap) {
  int size = bitmap.PixelFormat() == vcl::pf32bit ? 4 : 3;
  Pixels pixels;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const BYTE* row = bitmap.ScanLine(y);
    pixels.insert(pixels.end(), row, row + bitmap.Width() * size);
  }
  return pixels;
}

class PngLoadTest : public testing::Test {
 protected:
  // Returns the full path, so a call can stand directly as the argument of a load. Reusing a name
  // within one test reuses the same path.
  std::wstring Write(const std::wstring& name, const std::string& bytes) {
    std::wstring path = FDir.File(name);
    test::WriteFileBytes(path, bytes);
    return path;
  }

  // A 2 x 2 24-bit picture of known colours, to see what a failed load leaves.
  static void Known(TBitmap& bitmap) {
    bitmap.SetPixelFormat(vcl::pf24bit);
    bitmap.SetSize(2, 2);
    // Row 0 becomes 0 to 5 and row 1 becomes 10 to 15, so a swapped row or shifted byte shows up
    // in a comparison.
    for (int y = 0; y < 2; ++y)
      for (int i = 0; i < 6; ++i) bitmap.ScanLine(y)[i] = static_cast<BYTE>(10 * y + i);
  }
  // The same picture after conversion to 32 bits: the colours are kept and the added fourth byte
  // is 0, not 255.
  static Pixels KnownAs32Bit() { return {0, 1, 2, 0, 3, 4, 5, 0, 10, 11, 12, 0, 13, 14, 15, 0}; }

  test::TempDir FDir;
};

}  // namespace

TEST_F(PngLoadTest, AlphaIsStraightAndTransparentPixelsAreBlack) {
  // The file holds R, G, B, A and the bitmap B, G, R, A. The second pixel keeps 50, 100, 200
  // beside alpha 128; premultiplied colours would be about half that. The first has alpha 0 and
  // loses its colours.
  std::wstring path = Write(L"rgba.png", png::Rgba(3, 1, {200, 100, 50, 0, 200, 100, 50, 128, 10, 20, 30, 255}));
  TBitmap bitmap;
  LoadPngFile(path, bitmap);
  EXPECT_EQ(bitmap.PixelFormat(), vcl::pf32bit);
  EXPECT_EQ(PixelsOf(bitmap), (Pixels{0, 0, 0, 0, 50, 100, 200, 128, 30, 20, 10, 255}));
}

TEST_F(PngLoadTest, PicturesWithoutAlphaAreOpaque) {
  // The explicit length 6 makes the row exactly two RGB pixels of three bytes.
  std::wstring path = Write(L"rgb.png", png::Picture(2, 1, 8, 2, {std::string("\x01\x02\x03\xFA\xFB\xFC", 6)}));
  TBitmap bitmap;
  LoadPngFile(path, bitmap);
  EXPECT_EQ(PixelsOf(bitmap), (Pixels{3, 2, 1, 255, 0xFC, 0xFB, 0xFA, 255}));
}

TEST_F(PngLoadTest, TheFirstRowOfTheFileIsTheTopRow) {
  std::wstring path = Write(L"rows.png", png::Rgba(1, 3, {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255}));
  TBitmap bitmap;
  LoadPngFile(path, bitmap);
  ASSERT_EQ(bitmap.Height(), 3);
  EXPECT_EQ(bitmap.ScanLine(0)[0], 1);
  EXPECT_EQ(bitmap.ScanLine(2)[0], 3);
}

TEST_F(PngLoadTest, ASecondLoadReplacesSizeAndPixels) {
  TBitmap bitmap;
  LoadPngFile(Write(L"first.png", png::Rgba(3, 1, std::vector<std::uint8_t>(12, 9))), bitmap);
  LoadPngFile(Write(L"second.png", png::Rgba(1, 2, {5, 6, 7, 8, 1, 2, 3, 4})), bitmap);
  EXPECT_EQ(bitmap.Width(), 1);
  EXPECT_EQ(bitmap.Height(), 2);
  EXPECT_EQ(PixelsOf(bitmap), (Pixels{7, 6, 5, 8, 3, 2, 1, 4}));
}

// The picture loaded replaces every pixel: a decode the bitmap was still waiting for is
// dropped, never run.
TEST_F(PngLoadTest, ALoadDropsTheDecodeTheBitmapWasWaitingFor) {
  TBitmap bitmap;
  int decodes = 0;
  // Running this decode would both raise the count and throw, so it would be noticed even if the
  // load swallowed the exception.
  bitmap.SetDeferred(4, 4, vcl::pf32bit, [&](TBitmap&) {
    ++decodes;
    throw vcl::EFOpenError(L"C:\\earlier.png");
  });
  ASSERT_NO_THROW(LoadPngFile(Write(L"later.png", png::Rgba(1, 2, {5, 6, 7, 8, 1, 2, 3, 4})), bitmap));
  EXPECT_EQ(decodes, 0);
  EXPECT_FALSE(bitmap.Deferred());
  EXPECT_EQ(PixelsOf(bitmap), (Pixels{7, 6, 5, 8, 3, 2, 1, 4}));
}

TEST_F(PngLoadTest, RefusedFilesLeaveTheBitmapAsItWasButThirtyTwoBit) {
  std::string good = png::Rgba(1, 1, {1, 2, 3, 4});
  std::string badCrc = good;
  // The closing IEND chunk takes 12 bytes (length, type and CRC, four each), so the byte 13 from
  // the end is the last one before it.
  badCrc[good.size() - 13] ^= 1;  // last byte of the IDAT CRC
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"bad CRC", badCrc},
      {"truncated", good.substr(0, good.size() - 5)},
      {"not a PNG", "GIF89a and so on"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TBitmap bitmap;
    Known(bitmap);
    // Refused contents raise nothing: the call returns normally and the bitmap alone shows the
    // outcome. A file that can't be opened throws instead.
    LoadPngFile(Write(L"refused.png", c.bytes), bitmap);
    EXPECT_EQ(bitmap.PixelFormat(), vcl::pf32bit);
    EXPECT_EQ(PixelsOf(bitmap), KnownAs32Bit());
  }
}

// Only a record whose rows bear out what it claims is read; the fake library hands back the
// record each "file" describes (tests/effects/FakePngFile.cpp).
TEST_F(PngLoadTest, RecordsTheRowsDoNotBearOutAreRefused) {
  PngManager manager(ProgramDirectory() + L"\\effects-fakes\\pngfile.dll");
  ASSERT_TRUE(manager.Bound());
  // In the first record the row's bytes are 1 to 8, so RGBA 1, 2, 3, 4 is expected as 3, 2, 1, 4.
  // The second has colour type 2, using six of its eight bytes; 7 and 8 are padding and must not
  // appear.
  struct Case {
    const char* record;
    const char* fault;  // null: loaded, with these pixels
    Pixels pixels = {};
  } cases[] = {
      {"2 1 8 6 8 rows", nullptr, {3, 2, 1, 4, 7, 6, 5, 8}},
      {"2 1 8 2 8 rows", nullptr, {3, 2, 1, 255, 6, 5, 4, 255}},  // rows may be padded
      {"2 1 16 6 16 rows", "samples other than 8 bits"},
      {"2 1 8 3 8 rows", "a colour type other than RGB or RGBA"},
      {"4 1 8 6 8 rows", "rows shorter than the width"},
      {"1 2 8 2 3 norows", "no rows"},
      {"1 2 8 2 3 nullrow", "a missing row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    TBitmap bitmap;
    Known(bitmap);
    // Load is called directly here, so the test itself makes the 32-bit conversion that
    // KnownAs32Bit expects.
    bitmap.SetPixelFormat(vcl::pf32bit);
    test::DebugCapture capture;
    std::wstring path = Write(L"record.txt", c.record);
    vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
    EXPECT_EQ(manager.Load(stream, bitmap), c.fault == nullptr);
    if (!c.fault) {
      EXPECT_EQ(PixelsOf(bitmap), c.pixels);
      continue;
    }
    EXPECT_EQ(PixelsOf(bitmap), KnownAs32Bit());
    EXPECT_NE(capture.Text().find("ReadPngEx handed back an invalid picture"), std::string::npos);
    EXPECT_NE(capture.Text().find(c.fault), std::string::npos) << capture.Text();
  }
}

TEST_F(PngLoadTest, AMissingLibraryLeavesTheBitmapLikewise) {
  PngManager manager(FDir.File(L"pngfile.dll"));
  EXPECT_FALSE(manager.Bound());
  TBitmap bitmap;
  Known(bitmap);
  // The picture is a valid one, so the unchanged bitmap comes from the absent library and not from
  // the file.
  manager.LoadFile(Write(L"fine.png", png::Rgba(1, 1, {1, 2, 3, 4})), bitmap);
  EXPECT_EQ(bitmap.PixelFormat(), vcl::pf32bit);
  EXPECT_EQ(PixelsOf(bitmap), KnownAs32Bit());
}

TEST_F(PngLoadTest, AFileOthersHaveOpenForWritingStillLoads) {
  std::wstring path = Write(L"shared.png", png::Rgba(1, 1, {1, 2, 3, 255}));
  // While this handle has write access, an open that doesn't share writing fails with a sharing
  // violation. The handle is therefore closed only after the load.
  UniqueHandle writer = OwnHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_NE(writer, nullptr);
  TBitmap bitmap;
  EXPECT_NO_THROW(LoadPngFile(path, bitmap));
  writer.reset();
  EXPECT_EQ(PixelsOf(bitmap), (Pixels{3, 2, 1, 255}));
}

TEST_F(PngLoadTest, AMissingFileRaisesTheFileOpenError) {
  TBitmap bitmap;
  EXPECT_THROW(LoadPngFile(FDir.File(L"absent.png"), bitmap), vcl::EFOpenError);
}

TEST_F(PngLoadTest, AFolderNameOutsideTheCodePageStillFindsTheLibrary) {
  std::wstring folder = FDir.File(L"\x03A9\x4E2D");  // Greek and Chinese letters
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  std::wstring library = folder + L"\\pngfile.dll";
  ASSERT_TRUE(CopyFileW((test::StageDirectory() + L"\\pngfile.dll").c_str(), library.c_str(), FALSE));
  PngManager manager(library);
  EXPECT_TRUE(manager.Bound());
}

// A picture read ahead on a worker loads as a plain load would, leaves its stream where a
// plain read ends, and is used once: the next load of the file reads it again. A refused
// one is refused once, not again by its load.
TEST_F(PngLoadTest, APrefetchedPictureLoadsAsAPlainLoadWould) {
  std::string picture = png::Rgba(2, 1, {200, 100, 50, 0, 10, 20, 30, 77});
  // The extra text after the picture separates the end of the PNG from the end of the file, which
  // the Position check below depends on.
  std::wstring path = Write(L"ahead.png", picture + "and what follows");
  PngManager manager(test::StageDirectory() + L"\\pngfile.dll");
  manager.Prefetch(path);
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
    TBitmap bitmap;
    bitmap.SetPixelFormat(vcl::pf32bit);
    EXPECT_TRUE(manager.Load(stream, bitmap));
    EXPECT_EQ(PixelsOf(bitmap), (Pixels{0, 0, 0, 0, 30, 20, 10, 77}));
    EXPECT_EQ(stream.Position(), static_cast<std::int64_t>(picture.size()));
  }

  test::DebugCapture capture;
  // Dropping five bytes cuts into the closing chunk, past the pixel data.
  std::wstring refused = Write(L"refused.png", picture.substr(0, picture.size() - 5));
  {
    PngManager another(test::StageDirectory() + L"\\pngfile.dll");
    another.Prefetch(refused);
    vcl::TFileStream stream(refused, vcl::fmOpenRead | vcl::fmShareDenyNone);
    TBitmap bitmap;
    EXPECT_FALSE(another.Load(stream, bitmap));
  }  // its worker has ended
  // Read only after the inner block has destroyed the manager, so that anything its worker
  // reported is included.
  std::string text = capture.Text();
  EXPECT_NE(text.find("refused"), std::string::npos) << text;
  // The first and last occurrence coincide only if the word appears exactly once.
  EXPECT_EQ(text.find("refused"), text.rfind("refused")) << text;
}

TEST_F(PngLoadTest, ATwentyFourBitTargetGetsColoursOnly) {
  std::wstring path = Write(L"rgba.png", png::Rgba(2, 1, {200, 100, 50, 0, 10, 20, 30, 77}));
  vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
  TBitmap bitmap;
  // The target starts as neither 24-bit nor 32-bit; Load is expected to turn it into a 24-bit one.
  bitmap.SetPixelFormat(vcl::pf8bit);
  EXPECT_TRUE(PngManager::Instance().Load(stream, bitmap));
  EXPECT_EQ(bitmap.PixelFormat(), vcl::pf24bit);
  // Without an alpha channel nothing is blackened: the colours come as stored.
  EXPECT_EQ(PixelsOf(bitmap), (Pixels{50, 100, 200, 30, 20, 10}));
}

TEST_F(PngLoadTest, ValidVariantsDecodeToTheReferencePixels) {
  std::map<std::string, std::string> reference;
  std::ifstream expected(K3307_PNGSUITE_EXPECTED);
  ASSERT_TRUE(expected);
  for (std::string line; std::getline(expected, line);) {
    std::istringstream fields(line);
    std::string name, width, height, depth, hex;
    fields >> name >> width >> height >> depth >> hex;
    reference[name] = hex;
  }
  struct Case {
    const char* label;
    const char* file;
  } cases[] = {{"palette", "basn3p04.png"},       {"palette with transparency", "tbbn3p08.png"},
               {"grey", "basn0g04.png"},          {"grey with alpha", "basn4a08.png"},
               {"16-bit colour with alpha", "basn6a16.png"}, {"interlaced", "basi2c08.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A name absent from the reference list yields an empty string here, which the next check
    // catches.
    std::string hex = reference[c.file];
    ASSERT_FALSE(hex.empty());
    Pixels wanted;
    // Eight hex digits make one pixel in R, G, B, A order: "C8643280" is 200, 100, 50, 128 and is
    // wanted as 50, 100, 200, 128. Pixels with alpha 0 are blackened, as the loader does.
    for (std::size_t i = 0; i + 8 <= hex.size(); i += 8) {
      int r = std::stoi(hex.substr(i, 2), nullptr, 16), g = std::stoi(hex.substr(i + 2, 2), nullptr, 16);
      int b = std::stoi(hex.substr(i + 4, 2), nullptr, 16), a = std::stoi(hex.substr(i + 6, 2), nullptr, 16);
      if (a == 0) r = g = b = 0;
      wanted.insert(wanted.end(), {b, g, r, a});
    }
    TBitmap bitmap;
    LoadPngFile(std::wstring(L"" K3307_PNGSUITE_DIR L"/") + std::wstring(c.file, c.file + strlen(c.file)), bitmap);
    ASSERT_EQ(bitmap.Width(), 32);
    Pixels got = PixelsOf(bitmap);
    ASSERT_EQ(got.size(), wanted.size());
    // Counts channels that are off by more than 1, so a difference of one step is tolerated.
    int wrong = 0;
    for (std::size_t i = 0; i < got.size(); ++i) wrong += std::abs(got[i] - wanted[i]) > 1;
    EXPECT_EQ(wrong, 0);
  }
}
