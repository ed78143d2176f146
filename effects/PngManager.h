#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "effects/PngFileApi.h"
#include "vcl/Bitmap.h"
#include "vcl/Stream.h"

namespace k3307 {

// The binding of the PNG library "pngfile.dll" beside the program, made at the first PNG
// load and kept for the life of the process, and the turn of its records into bitmap rows.
class PngManager {
 public:
  // The one manager, bound to the library in the program's folder.
  static PngManager& Instance();

  // A manager bound to the library at `libraryPath`. A missing library or export is not
  // an error: loads then leave their bitmaps alone.
  explicit PngManager(const std::wstring& libraryPath);
  ~PngManager();
  PngManager(const PngManager&) = delete;
  PngManager& operator=(const PngManager&) = delete;

  // Starts reading the bytes of the PNG file at `path` on a worker thread, for a picture
  // that a first paint will wait for: the Load of a file stream on that path, from its
  // start, then decodes what the worker read (waiting for it if need be) instead of
  // reading the file again. Only the read is the worker's: the library is called on the
  // thread that calls Load, since it is bound to one thread and takes no lock. Nothing
  // else waits for it; a missing library or a second call does nothing.
  void Prefetch(const std::wstring& path);

  // Decodes the PNG file at the stream's position into the bitmap: B, G, R, A rows with
  // straight alpha (pixels with alpha 0 black) for a 32-bit bitmap, B, G, R otherwise.
  // false, with the bitmap as it was, when the library is missing or refuses the file.
  // A decode the bitmap was still waiting for is dropped, never run.
  bool Load(vcl::TStream& stream, vcl::TBitmap& bitmap);

  // The bitmap becomes 32 bits per pixel, then takes the picture of the PNG file. A file
  // that cannot be opened raises vcl::EFOpenError.
  void LoadFile(const std::wstring& path, vcl::TBitmap& bitmap);

  bool Bound() const { return FReadPngEx && FFreePngData; }

 private:
  // The bytes of a file that a worker thread read ahead of its Load.
  struct Prefetched {
    std::wstring path;
    std::thread worker;
    std::vector<BYTE> bytes;
    bool read = false;  // the whole file is in `bytes`
  };

  // Waits for the worker when `stream` is the prefetched file at its start: then the
  // file's bytes, else null.
  std::unique_ptr<Prefetched> TakePrefetched(vcl::TStream& stream);
  // ReadPngEx of the stream, or of the bytes read ahead for it; the stream is left where
  // the library stopped reading.
  int ReadRecord(vcl::TStream& stream, PngImageRecord& record);

  std::unique_ptr<Prefetched> FPrefetched;
  HMODULE FModule = nullptr;
  ReadPngExProc FReadPngEx = nullptr;
  WritePngExProc FWritePngEx = nullptr;
  FreePngDataProc FFreePngData = nullptr;
  AllocatePngDataProc FAllocatePngData = nullptr;
};

// Every skin picture comes through here: the file at `path` into the bitmap, as 32 bits
// per pixel with straight alpha, through the one PngManager.
void LoadPngFile(const std::wstring& path, vcl::TBitmap& bitmap);

}  // namespace k3307
