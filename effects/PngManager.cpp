#include "effects/PngManager.h"

#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"

namespace k3307 {
namespace {

constexpr wchar_t LibraryName[] = L"pngfile.dll";

// The library pulls the file's bytes through this; the context is the stream.
UINT WINAPI ReadFromStream(void* context, void* buffer, UINT count) {
  auto* stream = static_cast<vcl::TStream*>(context);
  std::int32_t wanted = static_cast<std::int32_t>(std::min<UINT>(count, 0x7FFFFFFF));
  std::int32_t read = stream->Read(buffer, wanted);
  return read > 0 ? static_cast<UINT>(read) : 0;
}

// Hands the record back to the library on every way out.
class RecordGuard {
 public:
  RecordGuard(FreePngDataProc free, PngImageRecord& record) : FFree(free), FRecord(record) {}
  ~RecordGuard() { FFree(&FRecord); }
  RecordGuard(const RecordGuard&) = delete;
  RecordGuard& operator=(const RecordGuard&) = delete;

 private:
  FreePngDataProc FFree;
  PngImageRecord& FRecord;
};

void CopyRows(const PngImageRecord& record, vcl::TBitmap& bitmap) {
  bool withAlpha = bitmap.PixelFormat() == vcl::pf32bit;
  bool sourceAlpha = record.colorType == PngColorRgba;
  int size = withAlpha ? 4 : 3, sourceSize = sourceAlpha ? 4 : 3;
  for (std::uint32_t y = 0; y < record.height; ++y) {
    const BYTE* s = record.rows[y];
    BYTE* d = bitmap.ScanLine(static_cast<int>(y));
    if (withAlpha && sourceAlpha) {
      for (std::uint32_t x = 0; x < record.width; ++x, s += 4, d += 4) {
        // A fully transparent pixel is black; written without a branch per pixel.
        BYTE keep = s[3] ? 0xFF : 0;
        d[0] = s[2] & keep, d[1] = s[1] & keep, d[2] = s[0] & keep, d[3] = s[3];
      }
      continue;
    }
    for (std::uint32_t x = 0; x < record.width; ++x, s += sourceSize, d += size) {
      d[0] = s[2], d[1] = s[1], d[2] = s[0];
      if (withAlpha) d[3] = 255;
    }
  }
}

}  // namespace

PngManager& PngManager::Instance() {
  static PngManager* instance = new PngManager(ProgramDirectory() + L"\\" + LibraryName);
  return *instance;
}

PngManager::PngManager(const std::wstring& libraryPath) {
  // The wide loader, so a program folder with characters outside the ANSI code page
  // still finds its library.
  FModule = LoadLibraryW(libraryPath.c_str());
  FReadPngEx = Resolve<ReadPngExProc>(FModule, "ReadPngEx");
  FWritePngEx = Resolve<WritePngExProc>(FModule, "WritePngEx");
  FFreePngData = Resolve<FreePngDataProc>(FModule, "FreePngData");
  FAllocatePngData = Resolve<AllocatePngDataProc>(FModule, "AllocatePngData");
}

bool PngManager::Load(vcl::TStream& stream, vcl::TBitmap& bitmap) {
  if (!FReadPngEx || !FFreePngData) return false;
  PngImageRecord record = {};
  if (!FReadPngEx(&record, &ReadFromStream, &stream)) return false;
  RecordGuard guard(FFreePngData, record);
  // A record that claims rows it does not have is as good as a refusal.
  if (record.width > 0x7FFFFFFF || record.height > 0x7FFFFFFF || (record.height > 0 && !record.rows)) return false;
  if (bitmap.PixelFormat() != vcl::pf32bit) bitmap.SetPixelFormat(vcl::pf24bit);
  bitmap.SetSize(static_cast<int>(record.width), static_cast<int>(record.height));
  CopyRows(record, bitmap);
  return true;
}

void PngManager::LoadFile(const std::wstring& path, vcl::TBitmap& bitmap) {
  bitmap.SetPixelFormat(vcl::pf32bit);
  vcl::TFileStream stream(path, vcl::fmOpenRead | vcl::fmShareDenyNone);
  Load(stream, bitmap);
}

void LoadPngFile(const std::wstring& path, vcl::TBitmap& bitmap) { PngManager::Instance().LoadFile(path, bitmap); }

}  // namespace k3307
