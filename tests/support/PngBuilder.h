#pragma once
// Builds PNG files byte by byte for tests: stored (uncompressed) deflate blocks, every
// chunk with its CRC, so a test controls each field, including broken ones.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace k3307::test::png {

inline std::uint32_t Crc(const std::string& bytes, std::uint32_t crc = 0) {
  crc = ~crc;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

inline std::string BigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

inline const std::string Signature = "\x89PNG\r\n\x1a\n";

inline std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc(type + data));
}

inline std::string Header(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType,
                          int interlace = 0) {
  return Chunk("IHDR", BigEndian(width) + BigEndian(height) + static_cast<char>(bitDepth) +
                           static_cast<char>(colorType) + '\0' + '\0' + static_cast<char>(interlace));
}

// A zlib stream holding `raw` in stored blocks.
inline std::string StoredZlib(const std::string& raw) {
  std::string out = "\x78\x01";
  std::size_t at = 0;
  do {
    std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    bool last = at + n == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(n & 0xFF);
    out += static_cast<char>(n >> 8);
    out += static_cast<char>(~n & 0xFF);
    out += static_cast<char>((~n >> 8) & 0xFF);
    out += raw.substr(at, n);
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
  return out + BigEndian(b << 16 | a);
}

// A non-interlaced picture from its rows of raw sample bytes (filter type 0 is added).
inline std::string Picture(std::uint32_t width, std::uint32_t height, int bitDepth, int colorType,
                           const std::vector<std::string>& rows, const std::string& beforeData = "") {
  std::string raw;
  for (const std::string& row : rows) raw += '\0' + row;
  return Signature + Header(width, height, bitDepth, colorType) + beforeData + Chunk("IDAT", StoredZlib(raw)) +
         Chunk("IEND", "");
}

// An 8-bit RGBA picture from pixels given as R, G, B, A byte quadruples, row by row.
inline std::string Rgba(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba) {
  std::vector<std::string> rows;
  for (std::uint32_t y = 0; y < height; ++y)
    rows.emplace_back(reinterpret_cast<const char*>(rgba.data()) + y * width * 4, width * 4);
  return Picture(width, height, 8, 6, rows);
}

// A picture whose chunks and CRCs are sound but whose image data is no zlib stream: only a
// decode finds the fault.
inline std::string UndecodableData(std::uint32_t width, std::uint32_t height) {
  return Signature + Header(width, height, 8, 6) + Chunk("IDAT", "not a zlib stream") + Chunk("IEND", "");
}

// The bytes with bit `bit` of byte `offset` turned over.
inline std::string WithBitFlipped(std::string bytes, std::size_t offset, int bit = 0) {
  bytes[offset] = static_cast<char>(bytes[offset] ^ (1 << bit));
  return bytes;
}

}  // namespace k3307::test::png
