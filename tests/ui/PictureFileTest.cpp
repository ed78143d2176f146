#include <gtest/gtest.h>

#include "controls/GsImage.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/SkinFiles.h"
#include "ui/CommonFuncHelper.h"
#include "ui/PictureFile.h"
#include "vcl/Exceptions.h"
#include "vcl/Form.h"

using namespace k3307;
namespace png = k3307::test::png;

namespace {

constexpr test::Rgba Green = {20, 200, 40, 255};

class PictureFileTest : public testing::Test {
 protected:
  std::wstring Write(const wchar_t* name, const std::string& bytes) {
    test::WriteFileBytes(FDir.File(name), bytes);
    return FDir.File(name);
  }

  test::TempDir FDir;
};

// A page picture damaged on the disk is refused when the page is made, as a missing one
// is, and the reason goes to the debugger output: at the wizard's start, not at the first
// paint, which for a hidden start comes days later.
TEST_F(PictureFileTest, ADamagedCopyOfAPagePictureIsRefusedWhenThePageIsMade) {
  std::string picture = test::ReadFileBytes(test::StageDirectory() + L"\\resource\\tavi_omni_oobe_1_bg.png");
  ASSERT_GT(picture.size(), 1000u);
  const std::size_t end = picture.size() - 12;  // where the end chunk begins
  struct Case {
    const char* label;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"cut in the image data", picture.substr(0, picture.size() / 2), "chunk IDAT at byte 33: cut short"},
      {"cut before the end chunk", picture.substr(0, end), "cut short before the end chunk"},
      {"a bit flipped in the image data", png::WithBitFlipped(picture, picture.size() / 2, 3),
       "chunk IDAT at byte 33: its CRC does not match"},
      {"a bit flipped in the data's CRC", png::WithBitFlipped(picture, end - 1, 7),
       "chunk IDAT at byte 33: its CRC does not match"},
      {"a bit flipped in the size", png::WithBitFlipped(picture, 18, 0), "chunk IHDR at byte 8: its CRC does not match"},
  };
  vcl::TForm page(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::wstring path = Write(L"tavi_omni_oobe_1_bg.png", c.bytes);
    test::DebugCapture debug;
    GsImage* image = nullptr;
    try {
      CommonFuncHelper::GetInstance().CreateImage(&page, image, path, 0, 0);
      ADD_FAILURE() << "no error when the page is made";
    } catch (const vcl::EFOpenError& error) {
      EXPECT_NE(error.Message().find(L"\"" + path + L"\""), std::wstring::npos);
    }
    std::string line = "[K3307] Picture file refused: " + std::string(path.begin(), path.end()) + ": " + c.reason;
    EXPECT_NE(debug.Text().find(line), std::string::npos) << debug.Text();
  }
}

// A new picture for a bitmap still waiting for the decode of an earlier one: the earlier
// one is dropped, not decoded, and its fault is not this load's.
TEST_F(PictureFileTest, ALoadOverAPendingDecodeDoesNotDecodeTheEarlierPicture) {
  std::wstring earlier = Write(L"earlier.png", png::UndecodableData(30, 20));
  std::wstring later = Write(L"later.png", test::SolidPng(5, 4, Green));
  for (PictureDecode decode : {PictureDecode::AtFirstUse, PictureDecode::Now}) {
    SCOPED_TRACE(decode == PictureDecode::Now ? "decoded now" : "decoded at first use");
    vcl::TBitmap bitmap;
    LoadPicture(earlier, bitmap, PictureDecode::AtFirstUse);
    ASSERT_TRUE(bitmap.Deferred());
    ASSERT_NO_THROW(LoadPicture(later, bitmap, decode));
    EXPECT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(test::PixelAt(bitmap, 4, 3), Green);
  }
}

}  // namespace
