/*
 * Copies a string with its terminator into memory the receiver releases with CoTaskMemFree; null
 * when allocation fails.
 */
#include "sim/tablet/ComObject.h"

#include <cstring>

namespace k3307::tablet {

LPWSTR TaskString(const std::wstring& text) {
  std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (copy) std::memcpy(copy, text.c_str(), bytes);
  return copy;
}

}  // namespace k3307::tablet
