// The image data of a PNG file inflated with zlib, row by row, through the row filters and
// the seven passes of interlaced pictures, straight into the record's rows: no picture-sized
// buffer besides the rows themselves, and no codec to load.
#include "standins/pngfile/PngDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/DebugOutput.h"
#include "standins/pngfile/PngFault.h"
#include "standins/pngfile/PngPixels.h"
#include "standins/pngfile/PngRows.h"

namespace pngfile {
namespace {

constexpr std::size_t SignatureBytes = 8;
constexpr std::size_t ChunkFrame = 12;  // length, type and CRC

struct Chunk {
  const BYTE* data;
  std::uint32_t length;
};

// The chunks the decoder needs, found in a file that ReadPngFile has checked already.
struct ImageChunks {
  PngColourChunks colours;
  std::vector<Chunk> data;  // the IDAT chunks in order
};

ImageChunks FindChunks(const std::vector<BYTE>& bytes) {
  ImageChunks found;
  for (std::size_t at = SignatureBytes; at + ChunkFrame <= bytes.size();) {
    const BYTE* chunk = &bytes[at];
    std::uint32_t length = BigEndian(chunk);
    const BYTE* data = chunk + 8;
    if (std::memcmp(chunk + 4, "IDAT", 4) == 0) {
      found.data.push_back({data, length});
    } else if (std::memcmp(chunk + 4, "PLTE", 4) == 0) {
      found.colours.palette = data, found.colours.paletteBytes = length;
    } else if (std::memcmp(chunk + 4, "tRNS", 4) == 0) {
      found.colours.transparency = data, found.colours.transparencyBytes = length;
    }
    at += ChunkFrame + length;
  }
  return found;
}

// zlib's inflater over the IDAT chunks, handing out exactly the bytes asked for.
class Inflater {
 public:
  explicit Inflater(const std::vector<Chunk>& data) : FData(data) {
    if (inflateInit(&FStream) != Z_OK) throw Refused("zlib could not start");
  }
  ~Inflater() { inflateEnd(&FStream); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  void Fill(BYTE* out, std::size_t count) {
    FStream.next_out = out;
    FStream.avail_out = static_cast<uInt>(count);
    while (FStream.avail_out > 0) {
      if (FEnded) throw Refused("the image data ends before the last row");
      Step();
    }
  }

  // Reads on to the end of the compressed stream, so that its checksum is checked too.
  // Bytes beyond the last row are let go, as decoders do.
  void Finish() {
    BYTE spare[256];
    while (!FEnded) {
      FStream.next_out = spare;
      FStream.avail_out = sizeof spare;
      Step();
    }
  }

 private:
  // One call of the inflater, given the next chunk whenever it has used up the last one.
  void Step() {
    while (FStream.avail_in == 0 && FNext < FData.size()) {
      FStream.next_in = const_cast<Bytef*>(FData[FNext].data);
      FStream.avail_in = FData[FNext].length;
      ++FNext;
    }
    int result = inflate(&FStream, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      FEnded = true;
      return;
    }
    // No progress: only possible here when every chunk is used up.
    if (result == Z_BUF_ERROR && FStream.avail_in == 0 && FNext == FData.size())
      throw Refused("the image data is cut short");
    if (result != Z_OK && result != Z_BUF_ERROR)
      throw Refused(std::string("damaged image data: ") + (FStream.msg ? FStream.msg : "zlib error"));
  }

  z_stream FStream = {};
  const std::vector<Chunk>& FData;
  std::size_t FNext = 0;
  bool FEnded = false;
};

BYTE Paeth(int left, int up, int upLeft) {
  int estimate = left + up - upLeft;
  int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<BYTE>(left);
  return static_cast<BYTE>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes the row's filter in place; `previous` is the row above, unfiltered (zeros above
// the first row of a pass).
void Unfilter(BYTE filter, BYTE* row, const BYTE* previous, std::size_t bytes, std::size_t distance) {
  switch (filter) {
    case 0:
      return;
    case 1:
      for (std::size_t i = distance; i < bytes; ++i) row[i] = static_cast<BYTE>(row[i] + row[i - distance]);
      return;
    case 2:
      for (std::size_t i = 0; i < bytes; ++i) row[i] = static_cast<BYTE>(row[i] + previous[i]);
      return;
    case 3:
      for (std::size_t i = 0; i < distance && i < bytes; ++i) row[i] = static_cast<BYTE>(row[i] + previous[i] / 2);
      for (std::size_t i = distance; i < bytes; ++i)
        row[i] = static_cast<BYTE>(row[i] + (row[i - distance] + previous[i]) / 2);
      return;
    case 4:
      for (std::size_t i = 0; i < distance && i < bytes; ++i) row[i] = static_cast<BYTE>(row[i] + previous[i]);
      for (std::size_t i = distance; i < bytes; ++i)
        row[i] = static_cast<BYTE>(row[i] + Paeth(row[i - distance], previous[i], previous[i - distance]));
      return;
    default:
      throw Refused("unknown row filter " + std::to_string(filter));
  }
}

// The pixels a pass holds: every `stepX`-th from `x`, every `stepY`-th row from `y`.
struct Pass {
  std::uint32_t x, y, stepX, stepY;
};
constexpr Pass Whole[] = {{0, 0, 1, 1}};
constexpr Pass Adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

std::uint32_t Count(std::uint32_t size, std::uint32_t first, std::uint32_t step) {
  return size > first ? (size - first + step - 1) / step : 0;
}

void DecodeRows(const PngFileData& file, const ImageChunks& chunks, const PngPixels& pixels,
                k3307::PngImageRecord& record) {
  const PngHeader& header = file.header;
  Inflater inflater(chunks.data);
  const std::size_t distance = pixels.FilterDistance(), outBytes = pixels.OutBytes();
  // Two rows of the widest pass, each after its filter byte: the one read and the one above.
  std::size_t widest = pixels.RowBytes(header.width) + 1;
  std::vector<BYTE> rows(2 * widest);
  BYTE* current = rows.data();
  BYTE* above = rows.data() + widest;
  bool interlaced = header.interlace == 1;
  const Pass* passes = interlaced ? Adam7 : Whole;
  std::size_t passCount = interlaced ? std::size(Adam7) : std::size(Whole);
  for (const Pass* pass = passes; pass != passes + passCount; ++pass) {
    std::uint32_t width = Count(header.width, pass->x, pass->stepX), height = Count(header.height, pass->y, pass->stepY);
    if (width == 0 || height == 0) continue;  // an empty pass has no bytes at all, not even filter bytes
    std::size_t bytes = pixels.RowBytes(width);
    std::memset(above, 0, bytes + 1);
    for (std::uint32_t y = 0; y < height; ++y) {
      inflater.Fill(current, bytes + 1);
      Unfilter(current[0], current + 1, above + 1, bytes, distance);
      BYTE* out = record.rows[pass->y + y * pass->stepY] + pass->x * outBytes;
      pixels.Convert(current + 1, width, out, pass->stepX * outBytes);
      std::swap(current, above);
    }
  }
  inflater.Finish();
}

}  // namespace

bool DecodePng(const PngFileData& file, k3307::PngImageRecord& record) {
  const PngHeader& header = file.header;
  bool alpha = header.colorType == 4 || header.colorType == 6 || file.transparency;
  k3307::PngImageRecord decoded = {header.width, header.height, 0, alpha ? k3307::PngColorRgba : k3307::PngColorRgb,
                                   0, nullptr};
  // Every pixel is written, by one pass or another.
  if (!AllocateRows(decoded, 0, false)) {
    k3307::DebugOut("pngfile: no memory for the rows");
    return false;
  }
  try {
    ImageChunks chunks = FindChunks(file.bytes);
    PngPixels pixels(header, chunks.colours, alpha);
    DecodeRows(file, chunks, pixels, decoded);
  } catch (const Refused& refused) {
    FreeRows(decoded);
    k3307::DebugOut("pngfile: refused: " + refused.Reason());
    return false;
  } catch (...) {
    FreeRows(decoded);
    throw;
  }
  record = decoded;
  return true;
}

}  // namespace pngfile
