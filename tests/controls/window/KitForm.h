#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/Bitmap.h"
#include "vcl/Form.h"

namespace k3307::test {

// A shown, top-most form on the virtual display for one test, with the pointer parked
// outside it so that the platform sends it no mouse messages of its own.
class KitForm {
 public:
  static constexpr int Left = 100;
  static constexpr int Top = 100;
  static constexpr int Width = 800;
  static constexpr int Height = 700;
  static constexpr vcl::TColor Color = 0x204060;

  KitForm();
  ~KitForm();
  KitForm(const KitForm&) = delete;
  KitForm& operator=(const KitForm&) = delete;

  vcl::TForm& Form() { return *FForm; }
  HWND Handle() { return FForm->Handle(); }

 private:
  std::unique_ptr<vcl::TForm> FForm;
};

// Dispatches every message waiting for this thread.
void Pump();
// Pumps until `condition` holds or the time is up.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD milliseconds) {
  DWORD start = GetTickCount();
  for (;;) {
    Pump();
    if (condition()) return true;
    if (GetTickCount() - start >= milliseconds) return false;
    Sleep(10);
  }
}
// Pumps for the given time.
void PumpFor(DWORD milliseconds);

void ParkCursor();
LPARAM At(int x, int y);

// The client area of a window as it shows now, read from its device context.
struct Pixels {
  int Width = 0;
  int Height = 0;
  std::vector<COLORREF> Data;
  COLORREF At(int x, int y) const { return Data[static_cast<size_t>(y) * Width + x]; }
  bool Contains(COLORREF color) const;
};
Pixels ReadWindow(HWND window);
// A bitmap's pixels as colours (alpha dropped).
Pixels ReadBitmap(vcl::TBitmap& bitmap);

// A bitmap of one colour; 32-bit ones carry `alpha`.
std::unique_ptr<vcl::TBitmap> Solid(int width, int height, COLORREF color, BYTE alpha = 255,
                                    vcl::TPixelFormat format = vcl::pf32bit);
void SetPixelRgba(vcl::TBitmap& bitmap, int x, int y, COLORREF color, BYTE alpha);
// A 24-bit picture in which no two nearby pixels share a colour.
std::unique_ptr<vcl::TBitmap> Pattern(int width, int height);
COLORREF PatternAt(int x, int y);

// Whether the window has an area waiting to be painted; Validate clears it.
bool HasUpdate(HWND window);
void Validate(HWND window);

// What a blend of `source` with `alpha` and opacity `opacity` over `back` gives, per byte.
COLORREF Blend(COLORREF source, BYTE alpha, BYTE opacity, COLORREF back);
bool Near(COLORREF a, COLORREF b, int tolerance = 1);
std::string Hex(COLORREF color);

}  // namespace k3307::test
