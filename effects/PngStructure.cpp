/*
 * Walks a PNG file from front to back without decoding it and answers with a text naming the first
 * fault, or an empty one. PngStructureFault checks the signature, then reads each chunk's length
 * and type, tests its place in the order and lets ReadChunkBody take in the data and CRC. The
 * helpers report faults the same way, so an empty string means carry on. One block buffer, made
 * once, serves every chunk of the walk.
 */
#include "effects/PngStructure.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/Crc32.h"

namespace k3307 {
namespace {

constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t LargestValue = 0x7FFFFFFF;
constexpr std::uint32_t HeaderLength = 13;
// Chunk data is read in blocks of this size, so a large chunk needs no buffer of its size.
constexpr std::int32_t BlockBytes = 64 * 1024;

// PNG numbers have their high byte first: 00 00 01 2C gives 1 * 256 + 44 = 300. Each byte is
// widened before its shift, because a plain byte would become a signed int that a shift by 24 can
// overflow.
std::uint32_t BigEndian(const unsigned char* bytes) {
  return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// A stream may hand over fewer bytes than asked, so this reads on until `count` is reached. On
// false the buffer may be partly filled.
bool ReadExactly(vcl::TStream& stream, void* buffer, std::int32_t count) {
  auto* at = static_cast<unsigned char*>(buffer);
  while (count > 0) {
    std::int32_t read = stream.Read(at, count);
    if (read <= 0) return false;
    at += read;
    count -= read;
  }
  return true;
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Bit depths each colour type allows; the format a decoder knows.
bool KnownFormat(unsigned bitDepth, unsigned colorType) {
  switch (colorType) {
    case 0: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6: return bitDepth == 8 || bitDepth == 16;
    default: return false;
  }
}

// `data` must hold all 13 bytes. `header` is written only after the last check, so a refused image
// header leaves the caller's value as it was.
std::string HeaderFault(const unsigned char* data, PngHeader& header) {
  std::uint32_t width = BigEndian(data), height = BigEndian(data + 4);
  if (width == 0 || height == 0 || width > LargestValue || height > LargestValue)
    return "an image size of 0 or beyond 2^31 - 1 pixels";
  if (!KnownFormat(data[8], data[9])) return "an unknown bit depth or colour type";
  if (data[10] != 0 || data[11] != 0 || data[12] > 1) return "an unknown compression, filter or interlace method";
  header = {width, height};
  return {};
}

// One chunk as the walk meets it.
struct Chunk {
  std::uint32_t length = 0;
  // One byte more than a type has, zeroed, so that the four copied letters end in a NUL.
  char type[5] = {};
  std::int64_t offset = 0;  // of its length field
};

std::string At(const Chunk& chunk, const char* what) {
  return std::string("chunk ") + chunk.type + " at byte " + std::to_string(chunk.offset) + ": " + what;
}

// Reads the chunk's data and CRC, checking the CRC; the image header's data is kept.
std::string ReadChunkBody(vcl::TStream& stream, const Chunk& chunk, std::vector<unsigned char>& block,
                          unsigned char* headerData) {
  // The CRC covers the type and the data but not the length, so it starts with the type and is
  // carried on from block to block.
  std::uint32_t crc = Crc32(chunk.type, 4);
  for (std::uint32_t left = chunk.length; left > 0;) {
    // A chunk of 150000 bytes is read as 65536, 65536 and 18928.
    auto count = static_cast<std::int32_t>(std::min<std::uint32_t>(left, BlockBytes));
    if (!ReadExactly(stream, block.data(), count)) return At(chunk, "cut short");
    if (headerData && chunk.length == HeaderLength) std::memcpy(headerData, block.data(), HeaderLength);
    crc = Crc32(block.data(), static_cast<std::size_t>(count), crc);
    left -= static_cast<std::uint32_t>(count);
  }
  unsigned char stored[4];
  if (!ReadExactly(stream, stored, 4)) return At(chunk, "cut short");
  if (BigEndian(stored) != crc) return At(chunk, "its CRC does not match");
  return {};
}

}  // namespace

std::string PngStructureFault(vcl::TStream& stream, PngHeader& header) {
  unsigned char signature[sizeof Signature];
  if (!ReadExactly(stream, signature, sizeof signature) || std::memcmp(signature, Signature, sizeof Signature) != 0)
    return "no PNG signature";
  std::vector<unsigned char> block(BlockBytes);
  bool first = true, inData = false, dataDone = false;
  // Offsets count from where the stream stood on entry, not from the start of the stream.
  for (std::int64_t offset = sizeof Signature;;) {
    Chunk chunk;
    chunk.offset = offset;
    unsigned char start[8];
    if (!ReadExactly(stream, start, sizeof start)) return "cut short before the end chunk at byte " + std::to_string(offset);
    chunk.length = BigEndian(start);
    std::memcpy(chunk.type, start + 4, 4);
    if (!std::all_of(start + 4, start + 8, IsLetter)) return At(chunk, "its type is not four letters");
    if (chunk.length > LargestValue) return At(chunk, "a length beyond 2^31 - 1");
    std::string type = chunk.type;
    bool isHeader = type == "IHDR", isData = type == "IDAT", isEnd = type == "IEND";
    // One comparison catches both faults: a first chunk that is no header, and a header that is
    // not first.
    if (first != isHeader) return At(chunk, first ? "the image header must come first" : "a second image header");
    if (isHeader && chunk.length != HeaderLength) return At(chunk, "an image header of a wrong length");
    if (isEnd && chunk.length != 0) return At(chunk, "an end chunk with data");
    if (isData && dataDone) return At(chunk, "image data in two runs");

    // Filled whenever it is used: the length check above has made sure that a header brings its 13
    // bytes.
    unsigned char headerData[HeaderLength];
    std::string fault = ReadChunkBody(stream, chunk, block, isHeader ? headerData : nullptr);
    if (!fault.empty()) return fault;
    if (isHeader) {
      fault = HeaderFault(headerData, header);
      if (!fault.empty()) return At(chunk, fault.c_str());
    }
    if (isEnd) return inData || dataDone ? std::string() : At(chunk, "no image data before it");
    // The first other chunk after image data closes the run: IDAT, IDAT, tEXt, IDAT is refused at
    // the last one.
    if (inData && !isData) dataDone = true;
    inData = isData;
    first = false;
    // Length, type and CRC take 4 bytes each beside the data, so the chunk after an image header
    // at byte 8 starts at 8 + 12 + 13 = 33.
    offset += 12 + static_cast<std::int64_t>(chunk.length);
  }
}

}  // namespace k3307
