/*
 * Tests the PNG library through its four exports, with in-memory streams in place of files. Decode
 * is the common path: it fills a record through ReadPngEx, copies the rows out as R, G, B, A bytes
 * and hands the rows back, so most tests compare plain vectors and own no library memory. Input
 * comes from the PngSuite files or is put together chunk by chunk, which allows one fault at a
 * time in a picture that is otherwise sound. The later tests call the exports directly to check
 * who owns the rows, which thread may call and whether written pictures read back.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/LibraryBinding.h"
#include "common/UniqueHandle.h"
#include "effects/PngFileApi.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"

using namespace k3307;
namespace png = k3307::test::png;

namespace {

// The staged library and its four exports.
class PngLibrary {
 public:
  PngLibrary() : FModule(LoadLibraryW((test::StageDirectory() + L"\\pngfile.dll").c_str())) {
    Read = Resolve<ReadPngExProc>(FModule.get(), "ReadPngEx");
    Write = Resolve<WritePngExProc>(FModule.get(), "WritePngEx");
    Free = Resolve<FreePngDataProc>(FModule.get(), "FreePngData");
    Allocate = Resolve<AllocatePngDataProc>(FModule.get(), "AllocatePngData");
  }
  // A failed load or a missing export leaves a null pointer, and SetUp stops the test on it before
  // any call is made.
  bool Loaded() const { return Read && Write && Free && Allocate; }

  ReadPngExProc Read = nullptr;
  WritePngExProc Write = nullptr;
  FreePngDataProc Free = nullptr;
  AllocatePngDataProc Allocate = nullptr;

 private:
  UniqueLibrary FModule;
};

// A stream over bytes in memory, handing out at most `step` bytes per call.
struct MemoryReader {
  explicit MemoryReader(std::string data, UINT step = 0xFFFFFFFF) : bytes(std::move(data)), step(step) {}
  static UINT WINAPI Read(void* context, void* buffer, UINT count) {
    auto* self = static_cast<MemoryReader*>(context);
    // The smallest of the request, the step and what is left decides, so the count never runs past
    // the data and becomes 0 at the end. With 10 bytes left, a step of 4 and a request of 8, the
    // call hands out 4.
    UINT n = static_cast<UINT>(std::min<std::size_t>({count, self->step, self->bytes.size() - self->at}));
    std::memcpy(buffer, self->bytes.data() + self->at, n);
    self->at += n;
    return n;
  }
  std::string bytes;
  UINT step;
  // How far the library has read; tests compare it to see that nothing was taken too early or too
  // far.
  std::size_t at = 0;
};

// Collects what the library writes. With refuse set it accepts no bytes and answers 0, which
// stands for a stream that fails.
struct MemoryWriter {
  static UINT WINAPI Write(void* context, const void* buffer, UINT count) {
    auto* self = static_cast<MemoryWriter*>(context);
    if (self->refuse) return 0;
    self->bytes.append(static_cast<const char*>(buffer), count);
    return count;
  }
  std::string bytes;
  bool refuse = false;
};

// A decoded picture as R, G, B, A bytes (alpha 255 for R, G, B records).
struct Decoded {
  int result = 0;
  PngImageRecord record = {};
  std::vector<std::uint8_t> rgba;
};

// A file that cannot be opened gives an empty string, which then shows up as a refused picture.
std::string FileBytes(const std::string& name) {
  std::ifstream in(std::string(K3307_PNGSUITE_DIR) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PngFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FLibrary.Loaded()); }

  Decoded Decode(MemoryReader& reader) {
    Decoded out;
    // The record starts as garbage, not zeros, so a test that finds null rows after a failure
    // knows that the library cleared them. It also means the library cannot take any non-null
    // pointer for rows still handed out.
    std::memset(&out.record, 0xCD, sizeof(out.record));
    out.result = FLibrary.Read(&out.record, &MemoryReader::Read, &reader);
    if (!out.result) return out;
    // The fields stay in `out` for the checks; the rows go back to the library.
    PngImageRecord r = out.record;
    for (std::uint32_t y = 0; y < r.height; ++y) {
      const BYTE* p = r.rows[y];
      for (std::uint32_t x = 0; x < r.width; ++x) {
        bool alpha = r.colorType == PngColorRgba;
        // A row holds three or four bytes per pixel without gaps; the missing alpha is filled in
        // as 255 so that both layouts compare against the same reference form.
        out.rgba.insert(out.rgba.end(), {p[0], p[1], p[2], static_cast<std::uint8_t>(alpha ? p[3] : 255)});
        p += alpha ? 4 : 3;
      }
    }
    FLibrary.Free(&r);
    return out;
  }

  Decoded Decode(const std::string& bytes) {
    MemoryReader reader(bytes);
    return Decode(reader);
  }

  PngLibrary FLibrary;
};

// Two digits make one byte, so "10ff" becomes 16 and 255. A single digit left over at the end is
// ignored.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

}  // namespace

TEST_F(PngFileTest, DecodesTheConformanceSuiteToTheReferencePixels) {
  std::ifstream expected(K3307_PNGSUITE_EXPECTED);
  ASSERT_TRUE(expected) << K3307_PNGSUITE_EXPECTED;
  int valid = 0, invalid = 0;
  for (std::string line; std::getline(expected, line);) {
    std::istringstream fields(line);
    std::string name, width;
    // A line holds name, width, height, depth and the pixels in hexadecimal, or just a name and
    // the word reject. The width is read as text first because either may stand there.
    fields >> name >> width;
    SCOPED_TRACE(name);
    Decoded decoded = Decode(FileBytes(name));
    if (width == "reject") {
      ++invalid;
      EXPECT_EQ(decoded.result, 0);
      EXPECT_EQ(decoded.record.rows, nullptr);
      continue;
    }
    ++valid;
    int height = 0, depth = 0;
    std::string hex;
    fields >> height >> depth >> hex;
    ASSERT_NE(decoded.result, 0);
    EXPECT_EQ(decoded.record.width, static_cast<std::uint32_t>(std::stoi(width)));
    EXPECT_EQ(decoded.record.height, static_cast<std::uint32_t>(height));
    std::vector<std::uint8_t> reference = FromHex(hex);
    ASSERT_EQ(decoded.rgba.size(), reference.size());
    // 16-bit samples may round rather than cut to their high byte.
    int tolerance = depth == 16 ? 1 : 0;
    int wrong = 0;
    for (std::size_t i = 0; i < reference.size(); ++i)
      if (std::abs(decoded.rgba[i] - reference[i]) > tolerance) ++wrong;
    EXPECT_EQ(wrong, 0);
    // Pictures without alpha or transparency come back as R, G, B rows.
    bool opaque = true;
    // Alpha is every fourth byte, starting at index 3. Only one direction is checked: a single
    // value below 255 demands R, G, B, A rows, while a fully opaque picture may come in either
    // layout.
    for (std::size_t i = 3; i < reference.size(); i += 4) opaque = opaque && reference[i] == 255;
    if (!opaque) {
      EXPECT_EQ(decoded.record.colorType, PngColorRgba);
    }
  }
  // The totals keep a shortened or empty list of expectations from passing unnoticed.
  EXPECT_EQ(valid, 161);
  EXPECT_EQ(invalid, 14);
}

TEST_F(PngFileTest, RecordsSayWhatTheRowsHold) {
  Decoded rgb = Decode(FileBytes("basn2c08.png"));
  ASSERT_NE(rgb.result, 0);
  EXPECT_EQ(rgb.record.colorType, PngColorRgb);
  EXPECT_EQ(rgb.record.bitDepth, 8u);
  EXPECT_EQ(rgb.record.rowBytes, 32u * 3);
  Decoded rgba = Decode(FileBytes("basn6a16.png"));
  ASSERT_NE(rgba.result, 0);
  EXPECT_EQ(rgba.record.colorType, PngColorRgba);
  // The source has 16 bits per sample, yet a row of 32 pixels takes 128 bytes: the library
  // delivers 8-bit samples.
  EXPECT_EQ(rgba.record.rowBytes, 32u * 4);
}

TEST_F(PngFileTest, EveryTruncationIsRefused) {
  for (const char* name : {"basn6a08.png", "basi3p02.png"}) {
    std::string bytes = FileBytes(name);
    // The lengths run from 0 to one byte short of the file, so even a picture that lacks only the
    // last byte of its end chunk must be refused. One file is plain and the other interlaced.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      Decoded decoded = Decode(bytes.substr(0, length));
      ASSERT_EQ(decoded.result, 0) << name << " cut at " << length;
    }
  }
}

TEST_F(PngFileTest, ReadsUpToTheEndChunkAndNoFurther) {
  std::string picture = FileBytes("basn0g08.png");
  MemoryReader reader(picture + "trailing bytes of whatever comes next");
  EXPECT_NE(Decode(reader).result, 0);
  // Stopping exactly at the end chunk leaves the stream positioned for whatever follows, so the
  // library may not read ahead in larger blocks.
  EXPECT_EQ(reader.at, picture.size());
}

TEST_F(PngFileTest, TakesTheStreamInAnyPieces) {
  // One byte per call shows that a short count is not taken for the end of the stream.
  MemoryReader reader(FileBytes("basi6a08.png"), 1);
  Decoded slow = Decode(reader);
  Decoded fast = Decode(FileBytes("basi6a08.png"));
  ASSERT_NE(slow.result, 0);
  EXPECT_EQ(slow.rgba, fast.rgba);
}

TEST_F(PngFileTest, SidesAboveTheLimitAreRefused) {
  auto grey = [](std::uint32_t width, std::uint32_t height) {
    // One-bit grey packs eight pixels into a byte, rounded up: 16384 pixels take 2048 bytes and
    // 16385 take 2049. All bits set makes every pixel white.
    std::string row((width + 7) / 8, '\xFF');
    return png::Picture(width, height, 1, 0, std::vector<std::string>(height, row));
  };
  Decoded wide = Decode(grey(16384, 2));
  ASSERT_NE(wide.result, 0);
  EXPECT_EQ(wide.record.width, 16384u);
  // The red byte of the last pixel in the first row, which shows that the row was decoded over its
  // full width.
  EXPECT_EQ(wide.rgba[4 * 16383], 255);
  EXPECT_EQ(Decode(grey(16385, 1)).result, 0);
  EXPECT_EQ(Decode(grey(1, 16385)).result, 0);
  // A header claiming the largest sides, with no data to match.
  std::string absurd = png::Signature + png::Header(0x7FFFFFFF, 0x7FFFFFFF, 8, 6) +
                       png::Chunk("IDAT", png::StoredZlib("\0")) + png::Chunk("IEND", "");
  EXPECT_EQ(Decode(absurd).result, 0);
}

TEST_F(PngFileTest, BrokenFilesWithGoodChecksumsAreRefused) {
  // Each row is a filter byte of 0 and two grey samples. The explicit length of 3 is needed
  // because the leading zero would otherwise end the string at once.
  std::string rows = png::StoredZlib(std::string("\0\x10\x20", 3) + std::string("\0\x30\x40", 3));
  std::string corrupt = rows;
  // Bytes 0 and 1 are the zlib header, 2 is the block header and 3 and 4 the length, low byte
  // first, so this changes the length from 0x0006 to 0x5506.
  corrupt[4] ^= 0x55;  // the stored block's length no longer matches its complement
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"empty stream", ""},
      {"text file", "Hello, this is not a picture at all.\r\n"},
      {"signature only", png::Signature},
      {"corrupt deflate data",
       png::Signature + png::Header(2, 2, 8, 0) + png::Chunk("IDAT", corrupt) + png::Chunk("IEND", "")},
      {"too few rows",
       png::Signature + png::Header(2, 3, 8, 0) + png::Chunk("IDAT", rows) + png::Chunk("IEND", "")},
      {"no IEND", png::Signature + png::Header(2, 2, 8, 0) + png::Chunk("IDAT", rows)},
      {"unknown critical chunk",
       png::Signature + png::Header(2, 2, 8, 0) + png::Chunk("ABCD", "x") + png::Chunk("IDAT", rows) +
           png::Chunk("IEND", "")},
      {"palette picture without PLTE",
       png::Signature + png::Header(2, 2, 8, 3) + png::Chunk("IDAT", rows) + png::Chunk("IEND", "")},
      {"a chunk longer than the stream",
       png::Signature + png::Header(2, 2, 8, 0) + png::BigEndian(0x7FFFFFF0) + "IDAT" + rows},
      {"zero width", png::Signature + png::Header(0, 2, 8, 0) + png::Chunk("IDAT", rows) + png::Chunk("IEND", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Decoded decoded = Decode(c.bytes);
    EXPECT_EQ(decoded.result, 0);
    EXPECT_EQ(decoded.record.rows, nullptr);
    // Decode filled the record with 0xCD, so a width of 0 shows that a refused read clears more
    // than the rows.
    EXPECT_EQ(decoded.record.width, 0u);
  }
  // The same rows, intact, do decode.
  Decoded good = Decode(png::Signature + png::Header(2, 2, 8, 0) + png::Chunk("IDAT", rows) + png::Chunk("IEND", ""));
  ASSERT_NE(good.result, 0);
  EXPECT_EQ(good.rgba, (std::vector<std::uint8_t>{16, 16, 16, 255, 32, 32, 32, 255, 48, 48, 48, 255, 64, 64, 64, 255}));
}

// The image data's own faults, each in a file whose chunks are sound; and the same rows
// spread over several IDAT chunks, some of them empty, which decode.
TEST_F(PngFileTest, DamagedImageDataIsRefused) {
  std::string raw = std::string("\0\x10\x20", 3) + std::string("\x02\x30\x40", 3);  // filters None, Up
  std::string zlib = png::StoredZlib(raw);
  std::string badFilter = raw;
  // Index 3 is the filter byte of the second row, after the first row's three bytes. PNG defines
  // the filters 0 to 4.
  badFilter[3] = 5;
  std::string badChecksum = zlib;
  badChecksum.back() ^= 1;
  auto picture = [](const std::string& data) {
    return png::Signature + png::Header(2, 2, 8, 0) + data + png::Chunk("IEND", "");
  };
  struct Case {
    const char* label;
    std::string bytes;
  } cases[] = {
      {"unknown row filter", picture(png::Chunk("IDAT", png::StoredZlib(badFilter)))},
      {"wrong zlib checksum", picture(png::Chunk("IDAT", badChecksum))},
      {"zlib stream cut after the rows", picture(png::Chunk("IDAT", zlib.substr(0, zlib.size() - 4)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Decoded decoded = Decode(c.bytes);
    EXPECT_EQ(decoded.result, 0);
    EXPECT_EQ(decoded.record.rows, nullptr);
  }
  // The cuts fall inside the zlib stream: after its three header bytes, then one byte into the
  // stored data. The chunks have to be joined as one stream, and an empty one in between does not
  // end it.
  std::string split = png::Chunk("IDAT", zlib.substr(0, 3)) + png::Chunk("IDAT", "") +
                      png::Chunk("IDAT", zlib.substr(3, 5)) + png::Chunk("IDAT", zlib.substr(8));
  Decoded good = Decode(picture(split));
  ASSERT_NE(good.result, 0);
  // The Up filter adds the sample above: 0x30 + 0x10 gives 64 and 0x40 + 0x20 gives 96. Taken
  // unfiltered, the second row would read 48 and 64.
  EXPECT_EQ(good.rgba, (std::vector<std::uint8_t>{16, 16, 16, 255, 32, 32, 32, 255, 64, 64, 64, 255, 96, 96, 96, 255}));
}

// Every start reads its pictures, and loading the platform's imaging codec took longer
// than decoding them: reading never loads it (only writing does).
TEST_F(PngFileTest, ReadingLoadsNoImagingCodec) {
  // The check at the end means something only if the codec is absent at the start. The tests that
  // call Write are declared further down for that reason to hold in the usual order.
  ASSERT_EQ(GetModuleHandleW(L"windowscodecs.dll"), nullptr);
  for (const char* name : {"basn6a08.png", "basi3p02.png", "basn0g16.png", "tbrn2c08.png"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(Decode(FileBytes(name)).result, 0);
  }
  EXPECT_EQ(GetModuleHandleW(L"windowscodecs.dll"), nullptr);
}

TEST_F(PngFileTest, MissingArgumentsAreRefused) {
  MemoryReader reader(FileBytes("basn0g08.png"));
  EXPECT_EQ(FLibrary.Read(nullptr, &MemoryReader::Read, &reader), 0);
  PngImageRecord record;
  std::memset(&record, 0xCD, sizeof(record));
  // Without a callback nothing can be read, but the record itself is valid and so is still
  // cleared.
  EXPECT_EQ(FLibrary.Read(&record, nullptr, &reader), 0);
  EXPECT_EQ(record.rows, nullptr);
  EXPECT_EQ(FLibrary.Free(nullptr), 0);
  EXPECT_EQ(FLibrary.Allocate(nullptr), 0);
  EXPECT_EQ(FLibrary.Write(nullptr, &MemoryWriter::Write, nullptr), 0);
}

// The library takes no lock and owns the rows it hands out until FreePngData: a call from
// a thread other than its first caller's, a record filled again before its rows went
// back, and rows handed back twice are each reported and refused.
TEST_F(PngFileTest, CallsThatBreakTheContractAreRefused) {
  ASSERT_NE(Decode(FileBytes("basn6a08.png")).result, 0);  // the test's thread is the first caller
  test::DebugCapture capture;

  PngImageRecord record = {};
  MemoryReader reader(FileBytes("basn6a08.png"));
  ASSERT_NE(FLibrary.Read(&record, &MemoryReader::Read, &reader), 0);
  // Free clears the rows in the record it gets; this second record keeps the old pointer for the
  // attempt to hand the rows back twice.
  PngImageRecord copy = record;
  MemoryReader again(FileBytes("basn0g08.png"));
  EXPECT_EQ(FLibrary.Read(&record, &MemoryReader::Read, &again), 0);
  EXPECT_EQ(record.rows, copy.rows) << "the record whose rows are out is left alone";
  // The refusal comes before the stream is touched. Unlike other failed reads it also leaves the
  // record as it was, since clearing it would lose the only pointer to the rows.
  EXPECT_EQ(again.at, 0u);
  EXPECT_EQ(FLibrary.Allocate(&record), 0);

  // Starting from -1 tells a refusal, which is 0, from a call that never took place.
  int elsewhere[3] = {-1, -1, -1};
  std::thread([&] {
    MemoryReader other(FileBytes("basn0g08.png"));
    PngImageRecord fresh = {};
    elsewhere[0] = FLibrary.Read(&fresh, &MemoryReader::Read, &other);
    elsewhere[1] = FLibrary.Free(&record);
    elsewhere[2] = FLibrary.Allocate(&fresh);
  }).join();
  EXPECT_EQ(elsewhere[0], 0);
  EXPECT_EQ(elsewhere[1], 0);
  EXPECT_EQ(elsewhere[2], 0);
  EXPECT_EQ(record.rows, copy.rows) << "a refused FreePngData frees nothing";

  // The refused attempt from the other thread did not use up the rows, so the first caller can
  // still hand them back.
  EXPECT_EQ(FLibrary.Free(&record), 1);
  EXPECT_EQ(FLibrary.Free(&copy), 0) << "the same rows handed back twice";
  PngImageRecord none = {};
  EXPECT_EQ(FLibrary.Free(&none), 1) << "a record without rows holds nothing to free";

  std::string text = capture.Text();
  for (const char* breach : {"ReadPngEx into a record whose rows were never handed back",
                             "AllocatePngData into a record whose rows were never handed back",
                             "ReadPngEx called on thread", "FreePngData called on thread",
                             "AllocatePngData called on thread",
                             "FreePngData of rows that this library did not hand out, or that were handed back already"}) {
    SCOPED_TRACE(breach);
    EXPECT_NE(text.find(std::string("[pngfile] contract breach: ") + breach), std::string::npos) << text;
  }
}

TEST_F(PngFileTest, WrittenPicturesReadBackUnchanged) {
  for (std::uint32_t colorType : {PngColorRgb, PngColorRgba}) {
    SCOPED_TRACE(colorType);
    // Only the sides and the colour type are given; Allocate works out the row size, 15 or 20
    // bytes for five pixels, and supplies the rows.
    PngImageRecord record = {5, 3, 0, colorType, 0, nullptr};
    ASSERT_NE(FLibrary.Allocate(&record), 0);
    EXPECT_EQ(record.rowBytes, 5u * (colorType == PngColorRgba ? 4 : 3));
    std::vector<std::uint8_t> rgba;
    for (std::uint32_t y = 0; y < 3; ++y)
      for (std::uint32_t x = 0; x < 5; ++x) {
        // Each sample depends on its position, so swapped channels, rows or columns would show.
        // The last pixel, x 4 and y 2, is 200, 200, 7 with alpha 240, and all values fit in a
        // byte.
        std::uint8_t pixel[4] = {static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100), 7,
                                 static_cast<std::uint8_t>(colorType == PngColorRgba ? x * 60 : 255)};
        std::memcpy(record.rows[y] + x * (colorType == PngColorRgba ? 4 : 3), pixel,
                    colorType == PngColorRgba ? 4 : 3);
        // The expected pixels always have four bytes, with alpha 255 for R, G, B, because Decode
        // returns them in that form.
        rgba.insert(rgba.end(), pixel, pixel + 4);
      }
    MemoryWriter writer;
    ASSERT_NE(FLibrary.Write(&record, &MemoryWriter::Write, &writer), 0);
    MemoryWriter refusing;
    refusing.refuse = true;
    // A stream that accepts nothing makes the write fail, and the record keeps its rows, which are
    // freed next.
    EXPECT_EQ(FLibrary.Write(&record, &MemoryWriter::Write, &refusing), 0);
    FLibrary.Free(&record);
    EXPECT_EQ(record.rows, nullptr);

    Decoded decoded = Decode(writer.bytes);
    ASSERT_NE(decoded.result, 0);
    EXPECT_EQ(decoded.record.colorType, colorType);
    EXPECT_EQ(decoded.rgba, rgba);
  }
  // The limit of 16384 per side holds for allocating as well as for reading.
  PngImageRecord absurd = {16385, 1, 0, PngColorRgb, 0, nullptr};
  EXPECT_EQ(FLibrary.Allocate(&absurd), 0);
  EXPECT_EQ(absurd.rows, nullptr);
}
