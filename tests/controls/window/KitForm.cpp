/*
 * Shows a real form for a test, drives its message queue, and makes, reads and compares pixels.
 * Colours pass between the helpers as COLORREF: SetPixelRgba stores them in bitmap rows as blue,
 * green, red, and the readers turn pixels back, so what a control drew can be checked against the
 * picture it was given.
 */
#include "tests/controls/window/KitForm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tests/support/Windows.h"

namespace k3307::test {

namespace {

// Far from the form on the 1920 x 1080 display.
constexpr POINT ParkedCursor = {1900, 1060};

}  // namespace

KitForm::KitForm() : FForm(std::make_unique<vcl::TForm>(nullptr)) {
  // Parked before the form shows, so that it does not open under the pointer: the form spans x 100
  // to 900 and y 100 to 800, the pointer waits at (1900, 1060).
  ParkCursor();
  FForm->SetCaption(L"Control kit test form");
  FForm->SetBounds(Left, Top, Width, Height);
  FForm->SetColor(Color);
  FForm->Show();
  SetWindowPos(FForm->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(FForm->Handle());
  Pump();
}

KitForm::~KitForm() {
  // Destroyed here rather than with the members, so that the Pump after it takes up messages left
  // by the destruction.
  FForm.reset();
  Pump();
}

void Pump() {
  MSG message;
  // PM_REMOVE does not take WM_PAINT off the queue, so the loop ends only if each window validates
  // its area when it paints.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

void ParkCursor() { SetCursorPos(ParkedCursor.x, ParkedCursor.y); }

LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

bool Pixels::Contains(COLORREF color) const {
  for (COLORREF pixel : Data)
    if (pixel == color) return true;
  return false;
}

namespace {

Pixels ReadDC(HDC source, int width, int height) {
  Pixels pixels;
  pixels.Width = width;
  pixels.Height = height;
  // Each quad has red above green above blue, while COLORREF keeps red in the lowest byte:
  // 0x204060 becomes 0x604020.
  for (std::uint32_t quad : ReadPixels(source, {0, 0, width, height}))
    pixels.Data.push_back(RGB(quad >> 16 & 0xFF, quad >> 8 & 0xFF, quad & 0xFF));
  return pixels;
}

}  // namespace

Pixels ReadWindow(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HDC dc = GetDC(window);
  Pixels pixels = ReadDC(dc, client.right, client.bottom);
  ReleaseDC(window, dc);
  return pixels;
}

Pixels ReadBitmap(vcl::TBitmap& bitmap) {
  Pixels pixels;
  pixels.Width = bitmap.Width();
  pixels.Height = bitmap.Height();
  int size = bitmap.PixelFormat() == vcl::pf32bit ? 4 : 3;
  for (int y = 0; y < bitmap.Height(); ++y) {
    const BYTE* row = bitmap.ScanLine(y);
    for (int x = 0; x < bitmap.Width(); ++x)
      pixels.Data.push_back(RGB(row[size * x + 2], row[size * x + 1], row[size * x]));
  }
  return pixels;
}

void SetPixelRgba(vcl::TBitmap& bitmap, int x, int y, COLORREF color, BYTE alpha) {
  int size = bitmap.PixelFormat() == vcl::pf32bit ? 4 : 3;
  BYTE* pixel = bitmap.ScanLine(y) + size * x;
  pixel[0] = GetBValue(color);
  pixel[1] = GetGValue(color);
  pixel[2] = GetRValue(color);
  if (size == 4) pixel[3] = alpha;
}

std::unique_ptr<vcl::TBitmap> Solid(int width, int height, COLORREF color, BYTE alpha, vcl::TPixelFormat format) {
  auto bitmap = std::make_unique<vcl::TBitmap>(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixelRgba(*bitmap, x, y, color, alpha);
  return bitmap;
}

// Both 7 and 11 are odd, so along a row red repeats only after 256 columns, and down a column
// green after 256 rows; at (40, 0) red is 280 & 0xFF = 24.
COLORREF PatternAt(int x, int y) { return RGB((x * 7) & 0xFF, (y * 11) & 0xFF, ((x + y) * 3) & 0xFF); }

std::unique_ptr<vcl::TBitmap> Pattern(int width, int height) {
  auto bitmap = std::make_unique<vcl::TBitmap>(width, height, vcl::pf24bit);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixelRgba(*bitmap, x, y, PatternAt(x, y), 255);
  return bitmap;
}

bool HasUpdate(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != FALSE; }

void Validate(HWND window) {
  Pump();
  ValidateRect(window, nullptr);
}

COLORREF Blend(COLORREF source, BYTE alpha, BYTE opacity, COLORREF back) {
  double a = alpha / 255.0, k = opacity / 255.0;
  // Opacity weakens the source but not what alpha takes from the back: 200 with alpha 255 and
  // opacity 128 gives 100 over any back.
  auto channel = [&](int s, int d) { return static_cast<int>(std::trunc(s * k * a + d * (1 - a))); };
  return RGB(channel(GetRValue(source), GetRValue(back)), channel(GetGValue(source), GetGValue(back)),
             channel(GetBValue(source), GetBValue(back)));
}

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::string Hex(COLORREF color) {
  char text[16];
  // The digits read blue, green, red: RGB(1, 2, 3) gives 030201.
  std::snprintf(text, sizeof text, "%06lX", static_cast<unsigned long>(color));
  return text;
}

}  // namespace k3307::test
