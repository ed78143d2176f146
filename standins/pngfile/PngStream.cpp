/*
 * Pulls a PNG file through a read callback into one growing buffer and refuses it at the first
 * broken rule. ReadFile takes the signature, then each chunk in two steps: its 8-byte head, and
 * after the length, type and total size pass, its data and CRC. The first chunk goes to
 * ParseHeader, later ones to TakeChunk, which keeps the chunk order in a Layout. A failed check
 * throws Refused, which ReadPngFile turns into a debug line and false. Compressed pixel data is
 * stored but not unpacked here.
 */
#include "standins/pngfile/PngStream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/DebugOutput.h"
#include "common/Crc32.h"
#include "standins/pngfile/PngFault.h"
#include "standins/pngfile/PngRows.h"

namespace pngfile {
namespace {

constexpr BYTE Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t MaxChunkLength = 0x7FFFFFFF;
// Chunk data arrives in pieces of at most this size, so a lying length costs nothing.
constexpr std::size_t Piece = 1u << 20;

bool IsLetter(BYTE c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Case carries meaning in a chunk type: bit 0x20 of the first letter is clear in 'I' (0x49), so
// IDAT is critical, and set in 't' (0x74), so tRNS is optional.
bool IsCritical(const BYTE* type) { return (type[0] & 0x20) == 0; }

bool ValidDepth(std::uint8_t colorType, std::uint8_t depth) {
  switch (colorType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

class ChunkReader {
 public:
  ChunkReader(k3307::PngReadProc read, void* context) : FRead(read), FContext(context) {}

  // Appends exactly `count` bytes to `bytes`, or refuses.
  void Append(std::vector<BYTE>& bytes, std::size_t count) {
    // A chunk that claims 100 MiB from a stream that ends after 10 bytes grows the buffer by one
    // piece of 1 MiB before the refusal.
    while (count > 0) {
      std::size_t piece = std::min(count, Piece);
      std::size_t at = bytes.size();
      // Growing may move the buffer, so the write position is kept as an index and the address is
      // worked out anew for each read.
      bytes.resize(at + piece);
      std::size_t done = 0;
      // The callback may deliver less than asked, so a piece is filled over several calls; only a
      // count of 0 means the end.
      while (done < piece) {
        UINT want = static_cast<UINT>(piece - done);
        UINT got = FRead(FContext, bytes.data() + at + done, want);
        if (got == 0) throw Refused("the stream ends inside the file");
        // Checked before the count is added: a larger one would carry `done` past the piece and
        // make `piece - done` wrap around.
        if (got > want) throw Refused("the read callback returned more than was asked");
        done += got;
      }
      count -= piece;
    }
  }

 private:
  k3307::PngReadProc FRead;
  void* FContext;
};

PngHeader ParseHeader(const BYTE* data, std::uint32_t length) {
  // Must come first, since the fixed offsets below, up to data[12], rely on these 13 bytes.
  if (length != 13) throw Refused("IHDR is not 13 bytes long");
  PngHeader header;
  header.width = BigEndian(data);
  header.height = BigEndian(data + 4);
  header.bitDepth = data[8];
  header.colorType = data[9];
  header.interlace = data[12];
  if (header.width == 0 || header.height == 0) throw Refused("the picture has no pixels");
  if (header.width > MaxSide || header.height > MaxSide)
    throw Refused("the picture is larger than " + std::to_string(MaxSide) + " pixels a side");
  if (!ValidDepth(header.colorType, header.bitDepth)) throw Refused("invalid colour type and bit depth");
  if (data[10] != 0 || data[11] != 0) throw Refused("unknown compression or filter method");
  if (header.interlace > 1) throw Refused("unknown interlace method");
  return header;
}

// Tracks the order of the critical chunks.
struct Layout {
  bool palette = false;
  bool data = false;
  bool dataEnded = false;
};

// Returns true at IEND.
bool TakeChunk(const BYTE* type, std::uint32_t length, PngFileData& file, Layout& layout) {
  std::string name(reinterpret_cast<const char*>(type), 4);
  // The first other chunk after an IDAT closes the run for good: IDAT, tEXt, IDAT is refused at
  // the second IDAT.
  if (layout.data && name != "IDAT") layout.dataEnded = true;
  // ReadFile handles the opening IHDR itself, so one that gets here is a repeat.
  if (name == "IHDR") throw Refused("a second IHDR");
  if (name == "PLTE") {
    if (layout.data) throw Refused("PLTE after the image data");
    if (file.header.colorType == 0 || file.header.colorType == 4) throw Refused("PLTE in a grey picture");
    // 768 bytes are 256 entries of 3 bytes each, the most that an 8-bit index can reach.
    if (length == 0 || length % 3 != 0 || length > 768) throw Refused("invalid PLTE length");
    layout.palette = true;
  } else if (name == "IDAT") {
    if (layout.dataEnded) throw Refused("IDAT chunks are not consecutive");
    if (file.header.colorType == 3 && !layout.palette) throw Refused("a palette picture without PLTE");
    layout.data = true;
  } else if (name == "IEND") {
    if (!layout.data) throw Refused("no IDAT chunk");
    if (length != 0) throw Refused("IEND has data");
    return true;
  } else if (name == "tRNS") {
    // Only its presence is noted; the chunk itself stays in the buffer with the rest of the file.
    file.transparency = true;
  } else if (IsCritical(type)) {
    throw Refused("unknown critical chunk " + name);
  }
  return false;
}

void ReadFile(k3307::PngReadProc read, void* context, PngFileData& file) {
  ChunkReader reader(read, context);
  file.bytes.clear();
  file.header = {};
  file.transparency = false;
  reader.Append(file.bytes, sizeof(Signature));
  if (std::memcmp(file.bytes.data(), Signature, sizeof(Signature)) != 0) throw Refused("not a PNG file");
  Layout layout;
  for (bool first = true;; first = false) {
    std::size_t at = file.bytes.size();
    reader.Append(file.bytes, 8);
    std::uint32_t length = BigEndian(&file.bytes[at]);
    if (length > MaxChunkLength) throw Refused("chunk length out of range");
    const BYTE* type = &file.bytes[at + 4];
    if (!std::all_of(type, type + 4, IsLetter)) throw Refused("invalid chunk type");
    // Tested before the data is asked for. The sum can't wrap even with a 32-bit size: at most 256
    // MiB are held and the length is below 2 GiB.
    if (file.bytes.size() + length + 4 > MaxFileBytes) throw Refused("the file is too large");
    reader.Append(file.bytes, static_cast<std::size_t>(length) + 4);
    // Taken a second time because the Append above may have moved the buffer and left the earlier
    // pointer dangling.
    type = &file.bytes[at + 4];
    const BYTE* data = type + 4;
    // The CRC covers the type and the data but not the length field, hence 4 + length bytes; the
    // stored value follows the data directly.
    if (k3307::Crc32(type, 4 + static_cast<std::size_t>(length)) != BigEndian(data + length))
      throw Refused("CRC mismatch in chunk " + std::string(reinterpret_cast<const char*>(type), 4));
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0) throw Refused("the first chunk is not IHDR");
      file.header = ParseHeader(data, length);
      continue;
    }
    if (TakeChunk(type, length, file, layout)) return;
  }
}

}  // namespace

// After a refusal `file` still holds whatever arrived before it, so its contents count only when
// the result is true.
bool ReadPngFile(k3307::PngReadProc read, void* context, PngFileData& file) {
  try {
    ReadFile(read, context, file);
    return true;
  } catch (const Refused& refused) {
    k3307::DebugOut("pngfile: refused: " + refused.Reason());
    return false;
  }
}

void TrimBuffer(PngFileData& file) {
  constexpr std::size_t Kept = 16u << 20;
  // Swapping with an empty vector releases the memory, which clear() would not do. The file's
  // bytes are gone afterwards, so this belongs after their last use.
  if (file.bytes.capacity() > Kept) std::vector<BYTE>().swap(file.bytes);
}

}  // namespace pngfile
