#pragma once
#include <windows.h>

#include <functional>
#include <memory>

#include "vcl/GdiObjects.h"
#include "vcl/Persistent.h"

namespace vcl {

class TCanvas;
class TBitmapCanvas;

// Bits per pixel of a bitmap. The layer keeps 1, 4, 8, 24 and 32 bits per pixel; the
// others are named for completeness and refused.
enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// A picture in memory over a DIB section: rows top to bottom, pixels B, G, R (24 bits) or
// B, G, R, A (32 bits, straight alpha), palette formats with a fixed colour table. Its
// canvas draws into the same memory that ScanLine hands out.
//
// A new bitmap is empty and 24 bits per pixel. A size change keeps the picture's top-left
// part and fills the new area with the canvas's brush colour (alpha 0), as the platform's
// copy does; a format change converts every pixel (to 32 bits with alpha 0, to a palette
// with the nearest colour).
class TBitmap : public TPersistent {
 public:
  TBitmap();
  TBitmap(int width, int height, TPixelFormat format = pf24bit);
  ~TBitmap() override;

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetWidth(int width) { SetSize(width, FHeight); }
  void SetHeight(int height) { SetSize(FWidth, height); }
  void SetSize(int width, int height);
  bool Empty() const { return FWidth == 0 || FHeight == 0; }

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat format);

  // The bytes of row `row`, 0 being the top row; raises EInvalidGraphic outside the picture.
  BYTE* ScanLine(int row);
  const BYTE* ScanLine(int row) const;

  TCanvas& Canvas();
  // The DIB section; nullptr while the bitmap is empty.
  HBITMAP Handle() const;
  // Takes over `image`, a DIB section of 24 or 32 bits that ReleaseHandle of a bitmap gave
  // (rows top-down), pixels and all, in place of what the bitmap held. Another kind of
  // image is refused (EInvalidGraphic) and stays the caller's.
  void SetHandle(HBITMAP image);
  // Hands the DIB section to the caller, who then owns it, and leaves the bitmap empty.
  HBITMAP ReleaseHandle();

  // Pixels that come later: the picture's size and format hold from now on, and `load`
  // fills it in at the first use of its pixels (handle, rows, canvas, a copy made from it),
  // so a picture that is never shown is never decoded. The filling-in is no change to
  // report. A loader that raises leaves the bitmap empty, and its error goes to that use.
  // Setting the size or format it already has is no use of its pixels; a new SetDeferred
  // drops the pending loader without running it.
  void SetDeferred(int width, int height, TPixelFormat format, std::function<void(TBitmap&)> load);
  bool Deferred() const { return static_cast<bool>(FLoad); }

  // From another bitmap: a deep copy of size, format and pixels; nullptr empties; from
  // itself, nothing happens (a pending decode stays pending).
  void Assign(const TPersistent* source) override;
  using TPersistent::Assign;
  const wchar_t* ClassName() const override { return L"TBitmap"; }

  // Fired after a change of size, format or content made through the bitmap or its
  // canvas (not for bytes written through ScanLine).
  TChangeEvent OnChange;

 private:
  // Puts a new image of the given shape in place of the current one. With keepPicture
  // the old pixels are copied over (converted to the new format) and what they do not
  // cover is filled with the brush colour; without, the caller writes every pixel.
  void ReplaceImage(int width, int height, TPixelFormat format, bool keepPicture);
  void Changed();
  // Runs the pending loader, if any.
  void Realize() const;

  int FWidth = 0;
  int FHeight = 0;
  TPixelFormat FPixelFormat = pf24bit;
  UniqueBitmap FImage;
  BYTE* FBits = nullptr;
  int FStride = 0;
  std::unique_ptr<TBitmapCanvas> FCanvas;
  mutable std::function<void(TBitmap&)> FLoad;
};

// Bits per pixel of a kept format; 0 for the others.
int BitsPerPixel(TPixelFormat format);

}  // namespace vcl
