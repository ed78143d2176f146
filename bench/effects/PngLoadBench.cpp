// LoadPngFile of a 1920 x 1080 RGBA picture against the Imaging Component's decode of the
// same file alone (file to 32-bit pixels in memory).
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/effects/Timing.h"
#include "effects/PngManager.h"

using Microsoft::WRL::ComPtr;
using namespace k3307;

namespace {

constexpr UINT Width = 1920;
constexpr UINT Height = 1080;
constexpr int Runs = 10;

// A skin-like picture: soft gradients, a noisy band, transparent and translucent areas.
std::vector<BYTE> Picture() {
  // Four bytes per pixel in the order blue, green, red, alpha, rows packed without padding: 1920 *
  // 1080 * 4 = 8294400 bytes. Encode passes Width * 4 as the stride, so the two must agree.
  std::vector<BYTE> bgra(Width * Height * 4);
  // The fixed seed gives the same noise on every run, so results from different runs compare like
  // with like.
  std::mt19937 random(3);
  for (UINT y = 0; y < Height; ++y)
    for (UINT x = 0; x < Width; ++x) {
      BYTE* p = &bgra[(y * Width + x) * 4];
      // Rows 401 to 519: random red values there give the compressor something it cannot shrink as
      // it does the gradients.
      bool noisy = y > 400 && y < 520;
      p[0] = static_cast<BYTE>(x * 255 / Width);
      p[1] = static_cast<BYTE>(y * 255 / Height);
      // The sine keeps red between 28 and 228, so the cast cannot wrap; for the noise the cast
      // keeps the low eight bits.
      p[2] = static_cast<BYTE>(noisy ? random() : 128 + 100 * std::sin(x / 50.0));
      // Transparent up to column 199, then a ramp, then opaque from column 400: x = 300 gives 100
      // * 255 / 200 = 127. Testing x < 200 first keeps the unsigned x - 200 from wrapping.
      p[3] = static_cast<BYTE>(x < 200 ? 0 : x < 400 ? (x - 200) * 255 / 200 : 255);
    }
  return bgra;
}

// The && chain stops at the first failing call and returns false. Its order matters: the frame is
// set up before its pixels are written, and the frame is committed before the encoder. The local
// pointers release the stream on return, so the file is no longer held open when the decoding
// starts.
bool Encode(IWICImagingFactory* factory, const std::wstring& path) {
  std::vector<BYTE> pixels = Picture();
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> options;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  return SUCCEEDED(factory->CreateStream(&stream)) &&
         SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
         SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(&frame, &options)) && SUCCEEDED(frame->Initialize(options.Get())) &&
         SUCCEEDED(frame->SetSize(Width, Height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
         SUCCEEDED(frame->WritePixels(Height, Width * 4, static_cast<UINT>(pixels.size()), pixels.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

// Does the decode with no vcl bitmap involved, as the yardstick for LoadPngFile. The caller must
// size `pixels` to Width * Height * 4 beforehand, which keeps the allocation out of the measured
// time.
bool DecodeAlone(IWICImagingFactory* factory, const std::wstring& path, std::vector<BYTE>& pixels) {
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  return SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                      WICDecodeMetadataCacheOnDemand, &decoder)) &&
         SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
         SUCCEEDED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr,
                                         0.0, WICBitmapPaletteTypeCustom)) &&
         SUCCEEDED(converter->CopyPixels(nullptr, Width * 4, static_cast<UINT>(pixels.size()), pixels.data()));
}

}  // namespace

int main() {
  // COM has to be initialised on this thread before CoCreateInstance can make the imaging factory.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)))) {
    std::printf("no Imaging Component\n");
    return 1;
  }
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  std::wstring path = std::wstring(folder) + L"k3307-png-bench.png";
  if (!Encode(factory.Get(), path)) {
    std::printf("could not write the picture\n");
    return 1;
  }
  // Only the size is wanted, for the report; `info` starts zeroed.
  WIN32_FILE_ATTRIBUTE_DATA info = {};
  GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &info);

  // One of each first, so neither side pays for loading code or warming the file cache.
  vcl::TBitmap bitmap;
  std::vector<BYTE> pixels(Width * Height * 4);
  LoadPngFile(path, bitmap);
  DecodeAlone(factory.Get(), path, pixels);

  // Both sides write into a target that outlives the runs, `bitmap` here and `pixels` below.
  std::vector<double> ours = bench::TimeRuns(Runs, [&](int) { LoadPngFile(path, bitmap); });
  std::vector<double> alone = bench::TimeRuns(Runs, [&](int) { DecodeAlone(factory.Get(), path, pixels); });
  // The size is compared first, so ScanLine is reached only when the row exists. Byte 4 * 1000 + 3
  // is the alpha of column 1000 in the top row, which Picture made 255 because it lies past column
  // 399.
  bool right = bitmap.Width() == static_cast<int>(Width) && bitmap.Height() == static_cast<int>(Height) &&
               bitmap.ScanLine(0)[4 * 1000 + 3] == 255;
  // A ratio above 1 means LoadPngFile takes longer than the bare decode.
  double a = bench::Median(ours), b = bench::Median(alone);
  std::printf("PNG 1920 x 1080 RGBA (%lu bytes), %d runs each: LoadPngFile median %.1f ms, "
              "Imaging Component decode alone median %.1f ms, ratio %.2f%s\n",
              info.nFileSizeLow, Runs, a, b, a / b, right ? "" : " (LOADED PICTURE WRONG)");
  DeleteFileW(path.c_str());
  return 0;
}
