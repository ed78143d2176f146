#include "vcl/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "vcl/Canvas.h"
#include "vcl/Exceptions.h"

namespace vcl {

// The canvas of a bitmap: a memory device context of its own with the bitmap's current
// image selected. The bitmap takes the image out before it replaces or frees it, since an
// image selected into a context can be neither copied from elsewhere nor deleted.
class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}
  ~TBitmapCanvas() override {
    SetHandle(nullptr);
    DeselectImage();
  }

  void SelectImage(HBITMAP image) {
    if (!FDC || !image) return;
    HGDIOBJ previous = SelectObject(FDC->Get(), image);
    if (!FOldImage) FOldImage = previous;
  }

  void DeselectImage() {
    if (!FDC || !FOldImage) return;
    SelectObject(FDC->Get(), FOldImage);
    FOldImage = nullptr;
  }

 protected:
  void CreateHandle() override {
    if (!FDC) FDC = std::make_unique<MemoryDC>();
    if (!FDC->Get()) return;
    SelectImage(FBitmap.Handle());
    SetHandle(FDC->Get());
  }

 private:
  TBitmap& FBitmap;
  std::unique_ptr<MemoryDC> FDC;
  HGDIOBJ FOldImage = nullptr;
};

namespace {

struct DibHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// The platform's sixteen standard colours, then a 6 x 6 x 6 colour cube and a grey ramp:
// fixed tables, so palette pictures convert to the same colours everywhere.
void FillColorTable(int bits, RGBQUAD* colors) {
  static const COLORREF standard[16] = {
      RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
      RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
      RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
      RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
  auto set = [colors](int index, COLORREF color) {
    colors[index] = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
  };
  if (bits == 1) {
    set(0, RGB(0, 0, 0));
    set(1, RGB(255, 255, 255));
    return;
  }
  for (int i = 0; i < 16; ++i) set(i, standard[i]);
  if (bits == 4) return;
  int index = 16;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) set(index++, RGB(r * 51, g * 51, b * 51));
  for (int grey = 0; index < 256; ++index, ++grey) set(index, RGB(8 + grey * 10, 8 + grey * 10, 8 + grey * 10));
}

int StrideOf(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

struct Image {
  UniqueBitmap handle;
  BYTE* bits = nullptr;
};

Image CreateImage(int width, int height, TPixelFormat format) {
  Image image;
  if (width == 0 || height == 0) return image;
  int bits = BitsPerPixel(format);
  DibHeader info = {};
  info.header.biSize = sizeof(info.header);
  info.header.biWidth = width;
  info.header.biHeight = -height;  // top-down: row 0 is the top row
  info.header.biPlanes = 1;
  info.header.biBitCount = static_cast<WORD>(bits);
  info.header.biCompression = BI_RGB;
  if (bits <= 8) {
    info.header.biClrUsed = 1u << bits;
    FillColorTable(bits, info.colors);
  }
  void* memory = nullptr;
  image.handle.Reset(CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                      &memory, nullptr, 0));
  if (!image.handle) throw EInvalidGraphic(L"Out of system resources");
  image.bits = static_cast<BYTE*>(memory);
  return image;
}

// The platform's fill is slow on large pictures; 24- and 32-bit rows are written directly
// (alpha 0, as the platform's fill leaves it), palette pictures go through the platform,
// which picks the nearest colour.
void FillImage(HBITMAP image, BYTE* bits, int width, int height, TPixelFormat format, TColor color) {
  COLORREF rgb = ColorToRGB(color);
  if (format == pf32bit) {
    std::uint32_t pixel = GetRValue(rgb) << 16 | GetGValue(rgb) << 8 | GetBValue(rgb);
    std::fill_n(reinterpret_cast<std::uint32_t*>(bits), static_cast<std::size_t>(width) * height, pixel);
    return;
  }
  if (format == pf24bit) {
    int stride = StrideOf(width, 24);
    for (int x = 0; x < width; ++x) bits[3 * x] = GetBValue(rgb), bits[3 * x + 1] = GetGValue(rgb), bits[3 * x + 2] = GetRValue(rgb);
    for (int y = 1; y < height; ++y) std::memcpy(bits + static_cast<std::size_t>(y) * stride, bits, 3 * width);
    return;
  }
  MemoryDC dc;
  SelectedObject selected(dc.Get(), image);
  UniqueBrush brush(CreateSolidBrush(rgb));
  RECT all = {0, 0, width, height};
  FillRect(dc.Get(), &all, brush.Get());
  GdiFlush();
}

struct View {
  HBITMAP handle;
  BYTE* bits;
  int stride;
  TPixelFormat format;
};

// The top-left width x height pixels of `from` into `to`. Rows of 24 and 32 bits are
// copied directly (alpha 0 where it is new); palettes go through the platform's copy,
// which maps colours.
void CopyPicture(const View& from, const View& to, int width, int height) {
  if (from.format == to.format && BitsPerPixel(from.format) >= 24) {
    int bytes = width * BitsPerPixel(from.format) / 8;
    for (int y = 0; y < height; ++y) std::memcpy(to.bits + y * to.stride, from.bits + y * from.stride, bytes);
    return;
  }
  if (from.format == pf32bit && to.format == pf24bit) {
    for (int y = 0; y < height; ++y) {
      const BYTE* s = from.bits + y * from.stride;
      BYTE* d = to.bits + y * to.stride;
      for (int x = 0; x < width; ++x, s += 4, d += 3) d[0] = s[0], d[1] = s[1], d[2] = s[2];
    }
    return;
  }
  if (from.format == pf24bit && to.format == pf32bit) {
    for (int y = 0; y < height; ++y) {
      const BYTE* s = from.bits + y * from.stride;
      BYTE* d = to.bits + y * to.stride;
      for (int x = 0; x < width; ++x, s += 3, d += 4) d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 0;
    }
    return;
  }
  MemoryDC source, dest;
  SelectedObject selectedSource(source.Get(), from.handle);
  SelectedObject selectedDest(dest.Get(), to.handle);
  BitBlt(dest.Get(), 0, 0, width, height, source.Get(), 0, 0, SRCCOPY);
  GdiFlush();
}

void RequireKeptFormat(TPixelFormat format) {
  if (BitsPerPixel(format) == 0) throw EInvalidGraphic(L"Unsupported pixel format");
}

}  // namespace

int BitsPerPixel(TPixelFormat format) {
  switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf24bit: return 24;
    case pf32bit: return 32;
    default: return 0;
  }
}

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height, TPixelFormat format) {
  RequireKeptFormat(format);
  FPixelFormat = format;
  ReplaceImage(std::max(width, 0), std::max(height, 0), format, true);
}

TBitmap::~TBitmap() {
  // The canvas gives the image back before the image is deleted.
  FCanvas.reset();
}

// A pending decode gives the size and format it was announced with: keeping either
// needs no pixels, so it is not run for that.
void TBitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == FWidth && height == FHeight) return;
  Realize();
  ReplaceImage(width, height, FPixelFormat, true);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  RequireKeptFormat(format);
  if (format == FPixelFormat) return;
  Realize();
  if (Empty()) {
    FPixelFormat = format;
  } else {
    ReplaceImage(FWidth, FHeight, format, true);
  }
  Changed();
}

HBITMAP TBitmap::Handle() const {
  Realize();
  return FImage.Get();
}

void TBitmap::SetHandle(HBITMAP image) {
  DIBSECTION section = {};
  // The platform does not say which way up a DIB section's rows go (the height it gives
  // back has lost its sign): the image must come from a bitmap, whose rows run top-down.
  if (!image || GetObjectW(image, sizeof section, &section) != sizeof section ||
      (section.dsBm.bmBitsPixel != 24 && section.dsBm.bmBitsPixel != 32) || !section.dsBm.bmBits)
    throw EInvalidGraphic(L"Not a DIB section of 24 or 32 bits");
  FLoad = nullptr;
  if (FCanvas) FCanvas->DeselectImage();
  FImage.Reset(image);
  FBits = static_cast<BYTE*>(section.dsBm.bmBits);
  FWidth = section.dsBm.bmWidth;
  FHeight = section.dsBm.bmHeight;
  FPixelFormat = section.dsBm.bmBitsPixel == 32 ? pf32bit : pf24bit;
  FStride = StrideOf(FWidth, section.dsBm.bmBitsPixel);
  if (FCanvas) FCanvas->SelectImage(FImage.Get());
  Changed();
}

HBITMAP TBitmap::ReleaseHandle() {
  Realize();
  if (FCanvas) FCanvas->DeselectImage();
  HBITMAP image = FImage.Release();
  FBits = nullptr;
  FWidth = FHeight = FStride = 0;
  Changed();
  return image;
}

void TBitmap::SetDeferred(int width, int height, TPixelFormat format, std::function<void(TBitmap&)> load) {
  ReplaceImage(0, 0, format, false);
  FWidth = std::max(width, 0);
  FHeight = std::max(height, 0);
  FPixelFormat = format;
  FLoad = std::move(load);
  Changed();
}

void TBitmap::Realize() const {
  if (!FLoad) return;
  auto load = std::move(FLoad);
  FLoad = nullptr;
  auto& self = const_cast<TBitmap&>(*this);
  // The loader sets the size again and makes the image; until it has, and for good when
  // it fails, the bitmap is empty.
  self.FWidth = self.FHeight = 0;
  TChangeEvent announced = std::move(self.OnChange);
  self.OnChange = nullptr;
  try {
    load(self);
  } catch (...) {
    self.OnChange = std::move(announced);
    throw;
  }
  self.OnChange = std::move(announced);
}

BYTE* TBitmap::ScanLine(int row) {
  Realize();
  if (row < 0 || row >= FHeight || !FBits) throw EInvalidGraphic(L"Scan line index out of range");
  // Drawing calls may still be queued; the rows must show their result.
  GdiFlush();
  return FBits + static_cast<size_t>(row) * FStride;
}

const BYTE* TBitmap::ScanLine(int row) const { return const_cast<TBitmap*>(this)->ScanLine(row); }

TCanvas& TBitmap::Canvas() {
  Realize();
  if (!FCanvas) {
    FCanvas = std::make_unique<TBitmapCanvas>(*this);
    FCanvas->OnChange = [this](TPersistent*) { Changed(); };
  }
  return *FCanvas;
}

void TBitmap::Assign(const TPersistent* source) {
  // Onto itself: nothing to copy, and a pending decode must stay pending.
  if (source == this) return;
  if (!source) {
    FLoad = nullptr;
    ReplaceImage(0, 0, FPixelFormat, false);
    Changed();
    return;
  }
  const auto* bitmap = dynamic_cast<const TBitmap*>(source);
  if (!bitmap) return TPersistent::Assign(source);
  // The source's decode first: when it fails, this bitmap is left as it was.
  bitmap->Realize();
  FLoad = nullptr;
  ReplaceImage(bitmap->FWidth, bitmap->FHeight, bitmap->FPixelFormat, false);
  if (FBits) {
    GdiFlush();
    std::memcpy(FBits, bitmap->FBits, static_cast<size_t>(FStride) * FHeight);
  }
  Changed();
}

void TBitmap::ReplaceImage(int width, int height, TPixelFormat format, bool keepPicture) {
  Image next = CreateImage(width, height, format);
  bool covered = FBits && width <= FWidth && height <= FHeight;
  if (next.handle && keepPicture && !covered) {
    TColor background = FCanvas ? FCanvas->Brush().Color() : clWhite;
    FillImage(next.handle.Get(), next.bits, width, height, format, background);
  }
  if (FCanvas) FCanvas->DeselectImage();
  if (keepPicture && next.handle && FBits) {
    GdiFlush();
    CopyPicture({FImage.Get(), FBits, FStride, FPixelFormat},
                {next.handle.Get(), next.bits, StrideOf(width, BitsPerPixel(format)), format},
                std::min(width, FWidth), std::min(height, FHeight));
  }
  FImage = std::move(next.handle);
  FBits = next.bits;
  // One side of an empty bitmap is kept: SetWidth then SetHeight gives both.
  FWidth = width;
  FHeight = height;
  FPixelFormat = format;
  FStride = StrideOf(FWidth, BitsPerPixel(format));
  if (FCanvas) FCanvas->SelectImage(FImage.Get());
}

void TBitmap::Changed() {
  if (OnChange) OnChange(this);
}

}  // namespace vcl
