#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

namespace pngfile {

// Why a file is refused; thrown inside the reader and the decoder, caught at their ends
// and written as one debugger line.
class Refused {
 public:
  explicit Refused(std::string reason) : FReason(std::move(reason)) {}
  const std::string& Reason() const { return FReason; }

 private:
  std::string FReason;
};

// PNG's 32-bit numbers, most significant byte first.
inline std::uint32_t BigEndian(const BYTE* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace pngfile
