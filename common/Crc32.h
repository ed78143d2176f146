#pragma once
#include <cstddef>
#include <cstdint>

namespace k3307 {

// The CRC-32 of PNG chunks (and zlib's): reflected polynomial 0xEDB88320. Pass the
// previous result to continue over more bytes.
std::uint32_t Crc32(const void* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace k3307
