#pragma once
#include <objbase.h>

#include <memory>
#include <string>

namespace k3307::devicelink {

struct CoTaskMemoryFree {
  void operator()(void* block) const { CoTaskMemFree(block); }
};

// A string the platform allocated for us with the COM task allocator.
using CoTaskString = std::unique_ptr<wchar_t, CoTaskMemoryFree>;

// Object identifiers and string property values are handled in buffers of this many
// UTF-16 units; a longer value cannot be held and so never takes part in a comparison.
inline constexpr std::size_t ValueBufferUnits = 260;

inline bool FitsValueBuffer(const std::wstring& value) { return value.size() < ValueBufferUnits; }

}  // namespace k3307::devicelink
