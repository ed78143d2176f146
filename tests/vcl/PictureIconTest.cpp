/*
 * Checks that TPicture keeps its own copy of a bitmap and reports changes, and that TIcon loads a
 * file or keeps what it had. The icon file is built in memory by IconFile, byte by byte through
 * Put, and written to a temporary folder, so the test needs no stored picture.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "tests/support/TestPaths.h"
#include "vcl/Icon.h"
#include "vcl/Picture.h"

namespace vcl {
namespace {

// Appends the value's bytes as they lie in memory, which on Windows is the little-endian order
// icon files use. T must be plain data, and its width decides the field size, hence the explicit
// types at the calls.
template <typename T>
void Put(std::string& bytes, T value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// One 16 x 16 image of 32 bits per pixel, all one colour and opaque.
std::string IconFile() {
  std::string bytes;
  Put<std::uint16_t>(bytes, 0);
  Put<std::uint16_t>(bytes, 1);
  Put<std::uint16_t>(bytes, 1);
  // Header 40, colours 16 * 16 * 4 = 1024, mask 16 * 4 = 64, together 1128. A mask row needs only
  // 2 bytes but is padded to 4.
  const std::uint32_t imageBytes = 40 + 16 * 16 * 4 + 16 * 4;
  bytes += std::string{16, 16, 0, 0};
  Put<std::uint16_t>(bytes, 1);
  Put<std::uint16_t>(bytes, 32);
  Put<std::uint32_t>(bytes, imageBytes);
  // Offset of the image: 6 bytes of file header plus one 16-byte directory entry.
  Put<std::uint32_t>(bytes, 22);
  BITMAPINFOHEADER header = {};
  header.biSize = 40;
  header.biWidth = 16;
  header.biHeight = 32;  // colour and mask
  header.biPlanes = 1;
  header.biBitCount = 32;
  Put(bytes, header);
  for (int i = 0; i < 16 * 16; ++i) Put<std::uint32_t>(bytes, 0xFF2F6FDE);
  bytes.append(16 * 4, '\0');
  return bytes;
}

TEST(Picture, HoldsACopyAndReportsEveryChange) {
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&](TPersistent*) { ++changes; };
  TBitmap source(12, 7, pf32bit);
  picture.Assign(source);
  EXPECT_EQ(picture.Width(), 12);
  EXPECT_EQ(picture.Height(), 7);
  EXPECT_NE(&picture.Bitmap(), &source);
  EXPECT_EQ(changes, 1);
  // Changing the bitmap inside the picture must reach the picture's OnChange as well.
  picture.Bitmap().SetSize(3, 4);
  EXPECT_EQ(changes, 2);

  TPicture copy;
  copy.Assign(picture);
  EXPECT_EQ(copy.Width(), 3);
  EXPECT_EQ(copy.Bitmap().PixelFormat(), pf32bit);
  picture.Assign(nullptr);
  EXPECT_EQ(picture.Width(), 0);
}

TEST(Icon, LoadsAnIconFileAndRefusesAMissingOne) {
  k3307::test::TempDir folder;
  std::wstring path = folder.File(L"tablet.ico");
  k3307::test::WriteFileBytes(path, IconFile());
  TIcon icon;
  icon.LoadFromFile(path);
  ASSERT_FALSE(icon.Empty());
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(icon.Handle(), &info));
  BITMAP colour = {};
  GetObjectW(info.hbmColor, sizeof colour, &colour);
  // The file holds only a 16 pixel image, yet the icon comes out at the system's small icon width,
  // whatever that is.
  EXPECT_EQ(colour.bmWidth, GetSystemMetrics(SM_CXSMICON));
  // GetIconInfo creates both bitmaps for the caller, who has to delete them; the icon itself stays
  // with TIcon.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  HICON before = icon.Handle();
  EXPECT_THROW(icon.LoadFromFile(folder.File(L"missing.ico")), EFOpenError);
  // The new file has to be loaded before the old handle is given up, so a failed load changes
  // nothing.
  EXPECT_EQ(icon.Handle(), before) << "the icon held before is kept";
}

}  // namespace
}  // namespace vcl
