#pragma once
#include <cstdint>
#include <string>

#include "vcl/Stream.h"

namespace k3307 {

// The picture's size from its image header.
struct PngHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// Why the PNG file from the stream's position on is no sound picture, or empty when it
// is sound: the signature, then chunks that each fit in the file and match their CRC, the
// image header first (a size within 1 to 2^31 - 1, a known format), the image data in one
// run and the end chunk last. Bytes after the end chunk are not read. This is what can be
// known without decoding, at the cost of reading the file once: a file cut short or with
// a flipped bit is found here; image data that is sound as chunks but does not inflate is
// found only by a decode.
std::string PngStructureFault(vcl::TStream& stream, PngHeader& header);

}  // namespace k3307
