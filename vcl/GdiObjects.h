#pragma once
#include <windows.h>

#include <utility>

namespace vcl {

// Owns one GDI object (font, brush, bitmap) and deletes it. Whoever selected it into a
// device context must have put the previous object back before the owner lets go of it.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : FHandle(handle) {}
  ~GdiObject() { Reset(); }
  GdiObject(GdiObject&& other) noexcept : FHandle(std::exchange(other.FHandle, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.FHandle, nullptr));
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  Handle Get() const { return FHandle; }
  explicit operator bool() const { return FHandle != nullptr; }
  void Reset(Handle handle = nullptr) {
    if (FHandle) DeleteObject(FHandle);
    FHandle = handle;
  }
  // Gives the object to the caller, who then deletes it.
  Handle Release() { return std::exchange(FHandle, nullptr); }

 private:
  Handle FHandle = nullptr;
};

using UniqueFont = GdiObject<HFONT>;
using UniqueBrush = GdiObject<HBRUSH>;
using UniqueBitmap = GdiObject<HBITMAP>;

// A memory device context compatible with the screen, deleted with its owner.
class MemoryDC {
 public:
  MemoryDC() : FHandle(CreateCompatibleDC(nullptr)) {}
  ~MemoryDC() {
    if (FHandle) DeleteDC(FHandle);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC Get() const { return FHandle; }

 private:
  HDC FHandle;
};

// Selects an object into a device context for one scope and puts the previous one back.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ object) : FDC(dc), FOld(SelectObject(dc, object)) {}
  ~SelectedObject() {
    if (FOld) SelectObject(FDC, FOld);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;

 private:
  HDC FDC;
  HGDIOBJ FOld;
};

}  // namespace vcl
