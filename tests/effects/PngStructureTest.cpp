/*
 * Runs PngStructureFault over PNG bytes held in memory and checks the text it returns, where an
 * empty string means a sound file. FaultOf puts the bytes behind a BytesStream and passes back the
 * header that the check filled in, so a case needs nothing but a string. The inputs come from
 * three places: a listed conformance suite, one staged picture damaged in many places, and short
 * files assembled chunk by chunk to break one rule of order at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "effects/PngStructure.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"

using namespace k3307;
namespace png = k3307::test::png;

namespace {

// The bytes of a file as a stream, so that many damaged copies need no files.
class BytesStream : public vcl::TStream {
 public:
  explicit BytesStream(const std::string& bytes) : FBytes(bytes) {}
  std::int32_t Read(void* buffer, std::int32_t count) override {
    // Gives a short count near the end and 0 at the end. The subtraction cannot wrap, because Read
    // and Seek both keep FAt at or below the size.
    auto n = static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(count), FBytes.size() - FAt));
    std::memcpy(buffer, FBytes.data() + FAt, static_cast<std::size_t>(n));
    FAt += static_cast<std::size_t>(n);
    return n;
  }
  std::int32_t Write(const void*, std::int32_t) override { return 0; }
  std::int64_t Seek(std::int64_t offset, vcl::TSeekOrigin origin) override {
    std::int64_t base = origin == vcl::soBeginning ? 0 : origin == vcl::soCurrent ? static_cast<std::int64_t>(FAt)
                                                                                 : static_cast<std::int64_t>(FBytes.size());
    FAt = static_cast<std::size_t>(std::clamp<std::int64_t>(base + offset, 0, static_cast<std::int64_t>(FBytes.size())));
    return static_cast<std::int64_t>(FAt);
  }

 private:
  // Not a copy: the string must outlive the stream. In FaultOf even a temporary argument lasts
  // until the call has returned.
  const std::string& FBytes;
  std::size_t FAt = 0;
};

std::string FaultOf(const std::string& bytes, PngHeader& header) {
  BytesStream stream(bytes);
  return PngStructureFault(stream, header);
}

std::string FaultOf(const std::string& bytes) {
  PngHeader header;
  return FaultOf(bytes, header);
}

}  // namespace

// What the conformance suite's decoders accept passes, with the size of its reference
// pixels; what they must refuse is refused here already.
TEST(PngStructure, TheConformanceSuiteIsSortedAsADecoderSortsIt) {
  std::ifstream expected(K3307_PNGSUITE_EXPECTED);
  ASSERT_TRUE(expected);
  int valid = 0, invalid = 0;
  for (std::string line; std::getline(expected, line);) {
    std::istringstream fields(line);
    std::string name, width, height;
    fields >> name >> width >> height;
    SCOPED_TRACE(name);
    std::string bytes = test::ReadFileBytes(std::wstring(L"" K3307_PNGSUITE_DIR L"/") + std::wstring(name.begin(), name.end()));
    ASSERT_FALSE(bytes.empty());
    PngHeader header;
    std::string fault = FaultOf(bytes, header);
    // A refused file has "reject" in place of a width and no height, so the loop must move on
    // before std::stoul, which would throw on that word.
    if (width == "reject") {
      ++invalid;
      EXPECT_NE(fault, "");
      continue;
    }
    ++valid;
    EXPECT_EQ(fault, "");
    EXPECT_EQ(header.width, std::stoul(width));
    EXPECT_EQ(header.height, std::stoul(height));
  }
  // Without the totals, an empty or shortened list would pass with few files tried or none.
  EXPECT_EQ(valid, 161);
  EXPECT_EQ(invalid, 14);
}

// A page picture as the build stages it, cut short or with one bit turned over anywhere:
// the signature, the header, the image data and its CRC, the end chunk.
TEST(PngStructure, EveryCutOrFlippedCopyOfASkinPictureIsRefused) {
  std::string picture = test::ReadFileBytes(test::StageDirectory() + L"\\resource\\tavi_omni_oobe_1_bg.png");
  ASSERT_GT(picture.size(), 1000u);
  PngHeader header;
  ASSERT_EQ(FaultOf(picture, header), "");
  EXPECT_EQ(header.width, 1920u);
  EXPECT_EQ(header.height, 1080u);

  // Every byte of the first 48 and the last 24, and every 97th between, each with another bit.
  auto tried = [&](std::size_t offset) { return offset < 48 || offset + 24 >= picture.size() || offset % 97 == 0; };
  int cuts = 0, flips = 0;
  for (std::size_t offset = 0; offset < picture.size(); ++offset) {
    // The first 48 bytes take in the 8 of the signature, the 25 of the header chunk and the start
    // of what follows.
    if (!tried(offset)) continue;
    SCOPED_TRACE(testing::Message() << "at byte " << offset);
    EXPECT_NE(FaultOf(picture.substr(0, offset)), "") << "cut";
    // As 97 % 8 is 1, the sampled offsets walk through the bits: 97 flips bit 1, 194 bit 2, 291
    // bit 3.
    EXPECT_NE(FaultOf(png::WithBitFlipped(picture, offset, static_cast<int>(offset % 8))), "") << "flipped";
    ++cuts, ++flips;
  }
  // The two ends give 72 offsets, so the rest must come from the samples between, which takes a
  // picture of more than about 17 KB.
  EXPECT_GT(cuts, 250);
  EXPECT_EQ(FaultOf(picture + "trailing bytes"), "") << "what follows the end chunk is not read";
}

TEST(PngStructure, TheOrderOfChunks) {
  const std::string header = png::Signature + png::Header(2, 1, 8, 6);
  // Nine bytes are one row: a filter byte and two pixels of four bytes.
  const std::string data = png::Chunk("IDAT", png::StoredZlib(std::string(9, '\0')));
  // The explicit length of 17 keeps the NUL after the keyword and the text behind it.
  const std::string text = png::Chunk("tEXt", std::string("Comment\0made here", 17));
  const std::string end = png::Chunk("IEND", "");
  struct Case {
    const char* label;
    std::string bytes;
    const char* fault;  // the start of the fault, or "" for a sound file
  } cases[] = {
      {"ancillary chunks around the data", header + text + data + text + end, ""},
      {"the data in two chunks", header + data + data + end, ""},
      {"the data in two runs", header + data + text + data + end, "chunk IDAT at byte "},
      {"no data", header + text + end, "chunk IEND at byte "},
      {"no header first", png::Signature + text + png::Header(2, 1, 8, 6) + data + end, "chunk tEXt at byte 8: "},
      {"a second header", header + png::Header(2, 1, 8, 6) + data + end, "chunk IHDR at byte 33: "},
      {"16-bit palette", png::Signature + png::Header(2, 1, 16, 3) + data + end, "chunk IHDR at byte 8: "},
      {"an end chunk with data", header + data + png::Chunk("IEND", "x"), "chunk IEND at byte "},
      {"a length beyond 2^31 - 1", header + png::BigEndian(0x80000000u) + "IDAT", "chunk IDAT at byte 33: "},
      {"no end chunk", header + data, "cut short before the end chunk at byte "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string fault = FaultOf(c.bytes);
    // An empty prefix would match every fault at position 0, so a sound case needs the exact
    // comparison.
    if (*c.fault == '\0')
      EXPECT_EQ(fault, "");
    else
      EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
  }
}
