#include "effects/PngManager.h"

#include <cstring>

#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"

namespace k3307 {
namespace {

constexpr wchar_t LibraryName[] = L"pngfile.dll";
constexpr std::uint32_t SampleBits = 8;
constexpr std::uint32_t MaxSide = 0x7FFFFFFF;

// The library pulls the file's bytes through this; the context is the stream.
UINT WINAPI ReadFromStream(void* context, void* buffer, UINT count) {
  auto* stream = static_cast<vcl::TStream*>(context);
  std::int32_t wanted = static_cast<std::int32_t>(std::min<UINT>(count, 0x7FFFFFFF));
  std::int32_t read = stream->Read(buffer, wanted);
  return read > 0 ? static_cast<UINT>(read) : 0;
}

// A file's bytes read ahead, handed to the library as the stream would hand them.
struct ByteReader {
  const std::vector<BYTE>& bytes;
  std::size_t at = 0;
};

UINT WINAPI ReadFromBytes(void* context, void* buffer, UINT count) {
  auto* reader = static_cast<ByteReader*>(context);
  std::size_t given = std::min<std::size_t>(count, reader->bytes.size() - reader->at);
  std::memcpy(buffer, reader->bytes.data() + reader->at, given);
  reader->at += given;
  return static_cast<UINT>(given);
}

// The whole stream from its position on; false when a read fails.
bool ReadWhole(vcl::TStream& stream, std::vector<BYTE>& bytes) {
  std::int64_t size = stream.Size() - stream.Position();
  if (size < 0 || size > 0x7FFFFFFF) return false;
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::int32_t read = stream.Read(bytes.data() + at, static_cast<std::int32_t>(bytes.size() - at));
    if (read <= 0) return false;
    at += static_cast<std::size_t>(read);
  }
  return true;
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

std::uint32_t BytesPerPixel(const PngImageRecord& record) { return record.colorType == PngColorRgba ? 4 : 3; }

// Why the record cannot be read as it claims to be, or null when it can: only 8-bit RGB or
// RGBA rows, each long enough for the width and present, are read.
const char* RecordFault(const PngImageRecord& record) {
  if (record.width > MaxSide || record.height > MaxSide) return "a side beyond 2^31 - 1 pixels";
  if (record.colorType != PngColorRgb && record.colorType != PngColorRgba)
    return "a colour type other than RGB or RGBA";
  if (record.bitDepth != SampleBits) return "samples other than 8 bits";
  if (std::uint64_t{record.rowBytes} < std::uint64_t{record.width} * BytesPerPixel(record))
    return "rows shorter than the width";
  if (record.height == 0) return nullptr;
  if (!record.rows) return "no rows";
  for (std::uint32_t y = 0; y < record.height; ++y)
    if (!record.rows[y]) return "a missing row";
  return nullptr;
}

void CopyRows(const PngImageRecord& record, vcl::TBitmap& bitmap) {
  bool withAlpha = bitmap.PixelFormat() == vcl::pf32bit;
  bool sourceAlpha = record.colorType == PngColorRgba;
  int size = withAlpha ? 4 : 3, sourceSize = static_cast<int>(BytesPerPixel(record));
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
  // LoadLibraryW, so a program folder with characters outside the ANSI code page
  // still finds its library.
  FModule = LoadLibraryW(libraryPath.c_str());
  FReadPngEx = Resolve<ReadPngExProc>(FModule, "ReadPngEx");
  FWritePngEx = Resolve<WritePngExProc>(FModule, "WritePngEx");
  FFreePngData = Resolve<FreePngDataProc>(FModule, "FreePngData");
  FAllocatePngData = Resolve<AllocatePngDataProc>(FModule, "AllocatePngData");
}

PngManager::~PngManager() {
  if (FPrefetched) FPrefetched->worker.join();
}

void PngManager::Prefetch(const std::wstring& path) {
  if (!Bound() || FPrefetched) return;
  FPrefetched = std::make_unique<Prefetched>();
  Prefetched& ahead = *FPrefetched;
  ahead.path = path;
  ahead.worker = std::thread([&ahead] {
    try {
      vcl::TFileStream stream(ahead.path, vcl::fmOpenRead | vcl::fmShareDenyNone);
      ahead.read = ReadWhole(stream, ahead.bytes);
    } catch (...) {
      // The Load reads the file itself, and meets the error there.
    }
  });
}

std::unique_ptr<PngManager::Prefetched> PngManager::TakePrefetched(vcl::TStream& stream) {
  auto* file = dynamic_cast<vcl::TFileStream*>(&stream);
  if (!FPrefetched || !file || file->FileName() != FPrefetched->path || file->Position() != 0) return nullptr;
  std::unique_ptr<Prefetched> ahead = std::move(FPrefetched);
  ahead->worker.join();
  return ahead->read ? std::move(ahead) : nullptr;
}

int PngManager::ReadRecord(vcl::TStream& stream, PngImageRecord& record) {
  std::unique_ptr<Prefetched> ahead = TakePrefetched(stream);
  if (!ahead) return FReadPngEx(&record, &ReadFromStream, &stream);
  ByteReader reader{ahead->bytes};
  int result = FReadPngEx(&record, &ReadFromBytes, &reader);
  stream.SetPosition(static_cast<std::int64_t>(reader.at));
  return result;
}

bool PngManager::Load(vcl::TStream& stream, vcl::TBitmap& bitmap) {
  if (!FReadPngEx || !FFreePngData) return false;
  PngImageRecord record = {};
  if (!ReadRecord(stream, record)) return false;
  RecordGuard guard(FFreePngData, record);
  // A record the rows do not bear out is as good as a refusal.
  if (const char* fault = RecordFault(record)) {
    DebugOut(Format("[K3307] ReadPngEx handed back an invalid picture (%ux%u, depth %u, colour type %u, %u bytes a "
                    "row): %s\n",
                    record.width, record.height, record.bitDepth, record.colorType, record.rowBytes, fault));
    return false;
  }
  // The new picture replaces every pixel: the decode of an earlier one still pending is
  // dropped, not run (it would be wasted, and its errors are not this load's).
  if (bitmap.Deferred()) bitmap.Assign(nullptr);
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
