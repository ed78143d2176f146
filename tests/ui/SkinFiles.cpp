/*
 * Writes the picture files of a test skin and reads or fills single pixels of bitmaps.
 * WriteButtonSlices colours each slice file with SliceColor, and tests compare PixelAt of a
 * finished button with the same SliceColor, so both sides share one source of expected values.
 */
#include "tests/ui/SkinFiles.h"

#include <vector>

#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"

namespace k3307::test {
namespace {

// The order is state by state with three parts each, so index = state * 3 + part.
// WriteButtonSlices splits the index by / 3 and % 3 on that basis: index 7 is state 2, part 1.
constexpr const wchar_t* SliceNames[12] = {
    L"tavi_omni_oobe_bt_n_l.png", L"tavi_omni_oobe_bt_n_m.png", L"tavi_omni_oobe_bt_n_r.png",
    L"tavi_omni_oobe_bt_p_l.png", L"tavi_omni_oobe_bt_p_m.png", L"tavi_omni_oobe_bt_p_r.png",
    L"tavi_omni_oobe_bt_f_l.png", L"tavi_omni_oobe_bt_f_m.png", L"tavi_omni_oobe_bt_f_r.png",
    L"tavi_omni_oobe_bt_d_l.png", L"tavi_omni_oobe_bt_d_m.png", L"tavi_omni_oobe_bt_d_r.png",
};

std::wstring ButtonFolder(const std::wstring& programFolder) { return programFolder + L"\\resource\\button"; }

}  // namespace

// The largest values, 40 * 4 = 160 and 60 * 3 = 180, still fit a byte.
Rgba SliceColor(int state, int part) {
  return {static_cast<std::uint8_t>(40 * (state + 1)), static_cast<std::uint8_t>(60 * (part + 1)), 7,
          static_cast<std::uint8_t>(part == 1 ? 200 : 255)};
}

std::string SolidPng(int width, int height, Rgba color) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
  return png::Rgba(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), pixels);
}

std::wstring SliceFile(const std::wstring& programFolder, int index) {
  return ButtonFolder(programFolder) + L"\\" + SliceNames[index];
}

void WriteButtonSlices(const std::wstring& programFolder, int skip) {
  // CreateDirectoryW makes one level per call, so the outer folder comes first.
  CreateDirectoryW((programFolder + L"\\resource").c_str(), nullptr);
  CreateDirectoryW(ButtonFolder(programFolder).c_str(), nullptr);
  for (int index = 0; index < 12; ++index) {
    if (index == skip) continue;
    int part = index % 3;
    int width = part == 1 ? MiddleSliceWidth : EndSliceWidth;
    WriteFileBytes(SliceFile(programFolder, index), SolidPng(width, SliceHeight, SliceColor(index / 3, part)));
  }
}

Rgba PixelAt(const vcl::TBitmap& bitmap, int x, int y) {
  // A 32-bit pixel lies in memory as blue, green, red, alpha, hence the swapped indexes.
  const BYTE* p = bitmap.ScanLine(y) + 4 * x;
  return {p[2], p[1], p[0], p[3]};
}

void FillSolid(vcl::TBitmap& bitmap, int width, int height, Rgba color) {
  bitmap.SetPixelFormat(vcl::pf32bit);
  bitmap.SetSize(width, height);
  for (int y = 0; y < height; ++y) {
    BYTE* p = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x, p += 4) p[0] = color.b, p[1] = color.g, p[2] = color.r, p[3] = color.a;
  }
}

}  // namespace k3307::test
