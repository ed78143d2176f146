#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

namespace k3307 {

// A kernel handle closed with CloseHandle on every way out.
struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<void, HandleCloser>;

// CreateFileW fails with INVALID_HANDLE_VALUE rather than null: either becomes an empty
// holder, so one test serves both kinds of handle.
inline UniqueHandle OwnHandle(HANDLE handle) {
  return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// A library loaded for a scope, given back with FreeLibrary on every way out.
struct LibraryFreer {
  void operator()(HMODULE library) const { FreeLibrary(library); }
};
using UniqueLibrary = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer>;

}  // namespace k3307
