/*
 * Turns a picture record into PNG bytes through the Windows Imaging Component. EncodePng checks
 * the record, enters COM, builds stream, encoder and frame in the order the component demands,
 * feeds it one converted row at a time, commits, and copies the finished stream into the caller's
 * vector. The calls into the component pass through Failed, which logs the step's name and ends
 * the encoding at the first error.
 */
#include "standins/pngfile/WicEncoder.h"

#include <wincodec.h>
#include <wrl/client.h>

#include "common/DebugOutput.h"
#include "standins/pngfile/PngRows.h"

using Microsoft::WRL::ComPtr;

namespace pngfile {
namespace {

// COM for the length of one call, on whatever thread the caller uses: a thread that has
// COM already keeps its own apartment.
class ComScope {
 public:
  ComScope() : FResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ComScope() {
    // A repeated CoInitializeEx on a thread gives S_FALSE, which also counts as success and needs
    // its matching CoUninitialize. RPC_E_CHANGED_MODE took no reference, so nothing is given back
    // then.
    if (SUCCEEDED(FResult)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  bool Usable() const { return SUCCEEDED(FResult) || FResult == RPC_E_CHANGED_MODE; }

 private:
  HRESULT FResult;
};

bool Failed(HRESULT result, const char* step) {
  if (SUCCEEDED(result)) return false;
  k3307::DebugOut(k3307::Format("pngfile: %s failed (0x%08lX)", step, static_cast<unsigned long>(result)));
  return true;
}

// Gives an empty pointer, already logged, when the factory can't be created.
ComPtr<IWICImagingFactory> Factory() {
  ComPtr<IWICImagingFactory> factory;
  Failed(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)),
         "creating the imaging factory");
  return factory;
}

}  // namespace

bool EncodePng(const k3307::PngImageRecord& record, std::vector<BYTE>& file) {
  if (!ValidSize(record.width, record.height) || !record.rows) return false;
  for (std::uint32_t y = 0; y < record.height; ++y)
    if (!record.rows[y]) return false;
  // Declared before the COM pointers so that it is destroyed after them: they must be released
  // while COM is still up.
  ComScope com;
  // Failed(E_FAIL) logs the step and returns true, so this line returns false.
  if (!com.Usable()) return !Failed(E_FAIL, "starting COM");
  ComPtr<IWICImagingFactory> factory = Factory();
  if (!factory) return false;
  ComPtr<IStream> stream;
  // TRUE lets the stream own its memory block, which goes with the last reference; the bytes must
  // be copied out before that.
  if (Failed(CreateStreamOnHGlobal(nullptr, TRUE, &stream), "creating a stream")) return false;
  ComPtr<IWICBitmapEncoder> encoder;
  if (Failed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), "creating the encoder")) return false;
  if (Failed(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "starting the encoder")) return false;
  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> options;
  if (Failed(encoder->CreateNewFrame(&frame, &options), "creating the frame")) return false;
  if (Failed(frame->Initialize(options.Get()), "starting the frame")) return false;
  if (Failed(frame->SetSize(record.width, record.height), "setting the size")) return false;

  bool alpha = record.colorType == k3307::PngColorRgba;
  WICPixelFormatGUID wanted = alpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
  WICPixelFormatGUID format = wanted;
  if (Failed(frame->SetPixelFormat(&format), "setting the pixel format")) return false;
  // SetPixelFormat may replace the requested format with the nearest one it supports. The rows
  // below are laid out for `wanted` only, so a substitute ends the encoding.
  if (!IsEqualGUID(format, wanted)) return !Failed(E_FAIL, "matching the pixel format");

  std::uint32_t size = BytesPerPixel(record.colorType);
  // Rounds a row up to a multiple of 4 bytes: 5 RGB pixels take 15 bytes and get a stride of 16.
  UINT stride = (record.width * size + 3) & ~3u;
  std::vector<BYTE> row(stride);
  for (std::uint32_t y = 0; y < record.height; ++y) {
    const BYTE* from = record.rows[y];
    for (std::uint32_t x = 0; x < record.width; ++x, from += size) {
      BYTE* to = &row[x * size];
      // The record holds R, G, B and the encoder was promised B, G, R, so the outer two samples
      // change places.
      to[0] = from[2], to[1] = from[1], to[2] = from[0];
      if (alpha) to[3] = from[3];
    }
    if (Failed(frame->WritePixels(1, stride, stride, row.data()), "writing the pixels")) return false;
  }
  // The frame has to be committed before the encoder; || keeps that order and skips the second
  // call if the first fails.
  if (Failed(frame->Commit(), "finishing the frame") || Failed(encoder->Commit(), "finishing the file")) return false;

  STATSTG stat = {};
  if (Failed(stream->Stat(&stat, STATFLAG_NONAME), "measuring the file")) return false;
  HGLOBAL global = nullptr;
  if (Failed(GetHGlobalFromStream(stream.Get(), &global), "reaching the file")) return false;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(global));
  if (!bytes) return false;
  // The length comes from Stat because the memory block can be larger than the stream. `file` is
  // first touched here, so the earlier failures leave it as it was.
  file.assign(bytes, bytes + stat.cbSize.QuadPart);
  GlobalUnlock(global);
  return true;
}

}  // namespace pngfile
