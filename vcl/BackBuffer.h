#pragma once
#include <windows.h>

#include "vcl/GdiObjects.h"

namespace vcl {

// The bitmap a double-buffered window paints into before one copy to the screen. Kept
// between paints and grown only when a larger area is painted: making and first touching
// megabytes of fresh memory on every paint costs more than the painting itself.
class TBackBuffer {
 public:
  TBackBuffer() = default;
  ~TBackBuffer();
  TBackBuffer(const TBackBuffer&) = delete;
  TBackBuffer& operator=(const TBackBuffer&) = delete;

  // A memory DC over at least width x height pixels whose logical coordinates are those
  // of `area` (the window's), clipped to it; nullptr when no bitmap can be made.
  HDC Prepare(const RECT& area);

 private:
  MemoryDC FDC;
  UniqueBitmap FBitmap;
  HGDIOBJ FOldBitmap = nullptr;
  int FWidth = 0;
  int FHeight = 0;
};

}  // namespace vcl
