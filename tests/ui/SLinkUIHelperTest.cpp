/*
 * Tests the loading of the twelve button slices and the single shared helper built on them. The
 * first group constructs helpers directly on temporary folders and checks the order, size and
 * colour of the slices, and the path named in the error when one cannot be loaded. The second
 * group needs a process of its own, because GetInstance depends on the running program's folder:
 * it copies a probe program and the PNG library into a temporary folder, writes slices there, runs
 * the probe and compares the lines it reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/ProgramDirectory.h"
#include "tests/support/DebuggedProcess.h"
#include "tests/support/PngBuilder.h"
#include "tests/support/TestPaths.h"
#include "tests/ui/SkinFiles.h"
#include "ui/SLinkUIHelper.h"
#include "vcl/Exceptions.h"

using namespace k3307;
using test::Rgba;

namespace {

// What the helper's message names for slice `name` of a program in `folder`: the
// program folder's separator and the one before "resource" make a double one.
std::wstring HelperSlicePath(const std::wstring& folder, const std::wstring& name) {
  // `folder` comes without its trailing separator. The pair before "button" arises in the same
  // way, as the resource path already ends in a separator.
  return folder + L"\\\\resource\\\\button\\" + name;
}

// Loading happens in the constructor, so building the helper is the whole attempt. The fallback
// text contains no path, so a load that wrongly succeeds fails the caller's search.
std::wstring OpenErrorOf(const std::wstring& programFolder) {
  try {
    SLinkUIHelper helper(programFolder);
  } catch (const vcl::EFOpenError& error) {
    return error.Message();
  }
  return L"(no error)";
}

class SLinkUIHelperTest : public testing::Test {
 protected:
  test::TempDir FDir;
};

TEST_F(SLinkUIHelperTest, LoadsTheTwelveSlicesInStateAndPartOrder) {
  test::WriteButtonSlices(FDir.Path());
  SLinkUIHelper helper(FDir.Path() + L"\\");
  EXPECT_EQ(helper.ResourcePath(), FDir.Path() + L"\\\\resource\\");
  for (int state = 0; state < SliceStates; ++state) {
    for (int part = 0; part < SliceParts; ++part) {
      SCOPED_TRACE(testing::Message() << "state " << state << ", part " << part);
      const vcl::TBitmap& slice = helper.ButtonSlice(SliceIndex(state, part));
      EXPECT_EQ(slice.PixelFormat(), vcl::pf32bit);
      EXPECT_EQ(slice.Width(), part == 1 ? test::MiddleSliceWidth : test::EndSliceWidth);
      EXPECT_EQ(slice.Height(), test::SliceHeight);
      // Sizes repeat from state to state, so the colour is what shows a slice loaded into the
      // wrong state's place.
      EXPECT_EQ(test::PixelAt(slice, 0, 0), test::SliceColor(state, part));
    }
  }
  // A constant alpha of 255 leaves the icon's own alpha in charge; with AC_SRC_ALPHA, AlphaBlend
  // expects premultiplied colours.
  const BLENDFUNCTION& blend = helper.IconBlend();
  EXPECT_EQ(blend.BlendOp, AC_SRC_OVER);
  EXPECT_EQ(blend.BlendFlags, 0);
  EXPECT_EQ(blend.SourceConstantAlpha, 255);
  EXPECT_EQ(blend.AlphaFormat, AC_SRC_ALPHA);
}

TEST_F(SLinkUIHelperTest, ScaleKeepsValuesAtOneHundredPercent) {
  test::WriteButtonSlices(FDir.Path());
  SLinkUIHelper helper(FDir.Path() + L"\\");
  // At this percentage Scale has to return its input. 30000000 x 100 is 3,000,000,000, above the
  // signed 32-bit limit of 2,147,483,647.
  EXPECT_EQ(helper.ScalePercent(), 100);
  // The last one would wrap in a 32-bit product.
  for (int value : {16, 20, 0, -11, 30000000}) EXPECT_EQ(helper.Scale(value), value);
}

// Broken behind a sound header too: the slices are decoded as they load, so no button is
// ever assembled without one.
TEST_F(SLinkUIHelperTest, AMissingOrBrokenSliceRaisesTheFileOpenErrorNamingIt) {
  // `slice` and `name` must agree: the index is state x 3 + part, with states in the order n, p,
  // f, d and parts l, m, r. So 7 = 2 x 3 + 1 is f_m.
  struct Case {
    const char* label;
    int slice;
    const wchar_t* name;
    std::string bytes;  // what is there instead, or nothing for a missing slice
  };
  const std::string sound = test::SolidPng(3, 40, test::SliceColor(0, 1));
  const Case cases[] = {
      {"first missing", 0, L"tavi_omni_oobe_bt_n_l.png", ""},
      {"hovered middle missing", 7, L"tavi_omni_oobe_bt_f_m.png", ""},
      {"last missing", 11, L"tavi_omni_oobe_bt_d_r.png", ""},
      {"pressed right not a picture", 5, L"tavi_omni_oobe_bt_p_r.png", "\x89PNG\r\n\x1a\nnot really"},
      {"normal middle cut short", 1, L"tavi_omni_oobe_bt_n_m.png", sound.substr(0, sound.size() - 20)},
      {"disabled left with a flipped bit", 9, L"tavi_omni_oobe_bt_d_l.png", test::png::WithBitFlipped(sound, 50)},
      {"hovered right that does not decode", 8, L"tavi_omni_oobe_bt_f_r.png", test::png::UndecodableData(12, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new folder for each case, so one case's damaged slice cannot affect the next.
    test::TempDir dir;
    test::WriteButtonSlices(dir.Path(), c.slice);
    if (!c.bytes.empty()) test::WriteFileBytes(test::SliceFile(dir.Path(), c.slice), c.bytes);
    std::wstring message = OpenErrorOf(dir.Path() + L"\\");
    EXPECT_NE(message.find(L"\"" + HelperSlicePath(dir.Path(), c.name) + L"\""), std::wstring::npos)
        << testing::PrintToString(message);
  }
}

TEST_F(SLinkUIHelperTest, ALongProgramFolderIsNotCutShort) {
  // The folder is never created, so the first slice already fails to open. With 300 characters in
  // one name the path is longer than MAX_PATH, 260.
  std::wstring folder = FDir.Path() + L"\\" + std::wstring(300, L'x') + L"\\";
  std::wstring message = OpenErrorOf(folder);
  // The trailing separator is dropped because HelperSlicePath adds the double one itself.
  EXPECT_NE(message.find(HelperSlicePath(folder.substr(0, folder.size() - 1), L"tavi_omni_oobe_bt_n_l.png")),
            std::wstring::npos)
      << testing::PrintToString(message);
}

// GetInstance works on the running program's folder: a small program copied into a
// folder of the test's making calls it and reports what it saw.
class GetInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    std::wstring tests = ProgramDirectory();
    ASSERT_TRUE(CopyFileW((tests + L"\\ui-probe\\HelperProbe.exe").c_str(), FDir.File(L"HelperProbe.exe").c_str(), FALSE));
    // Windows looks for a program's DLLs in the folder it runs from, so the library has to sit
    // beside the copied probe.
    ASSERT_TRUE(CopyFileW((tests + L"\\pngfile.dll").c_str(), FDir.File(L"pngfile.dll").c_str(), FALSE));
  }

  // `arguments` is appended directly to the quoted program path, so it must begin with a space.
  std::vector<std::string> RunProbe(const std::wstring& arguments = L"") {
    test::DebuggedProcess probe(test::Quoted(FDir.File(L"HelperProbe.exe")) + arguments, FDir.Path());
    // Not fatal, as ASSERT macros cannot be used in a function that returns a value; the lines
    // collected so far are still returned.
    EXPECT_TRUE(probe.WaitForExit(60000));
    std::vector<std::string> lines;
    for (const std::string& line : probe.Lines())
      if (line.rfind("probe: ", 0) == 0) lines.push_back(line);
    return lines;
  }

  // Turns each character into one byte, which suits ASCII paths.
  std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

  test::TempDir FDir;
};

TEST_F(GetInstanceTest, TwoCallsGiveOneHelperLoadedOnce) {
  test::WriteButtonSlices(FDir.Path());
  std::vector<std::string> lines = RunProbe();
  std::string resource = Narrow(FDir.Path() + L"\\\\resource\\");
  EXPECT_EQ(lines, (std::vector<std::string>{"probe: first ok", "probe: resource " + resource,
                                             "probe: hovered middle 3x40", "probe: again ok",
                                             "probe: same helper"}));
}

// A slice missing, or there with image data that does not decode: GetInstance raises,
// and once the slice is put right the next call makes the helper.
TEST_F(GetInstanceTest, AFailedLoadLeavesNoHelperAndTheNextCallTriesAgain) {
  const std::wstring slice = test::SliceFile(FDir.Path(), SliceIndex(2, 1));
  std::wstring spare = FDir.File(L"spare.png");
  test::WriteFileBytes(spare, test::SolidPng(3, 40, test::SliceColor(2, 1)));
  for (bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "does not decode");
    // The probe's run deletes the first slice and copies the spare over this one, so the folder
    // has to be set up again for each round.
    test::WriteButtonSlices(FDir.Path(), SliceIndex(2, 1));
    if (missing)
      DeleteFileW(slice.c_str());
    else
      test::WriteFileBytes(slice, test::png::UndecodableData(3, 40));
    // The probe copies the spare into place only when it gets both paths and its first call fails.
    std::vector<std::string> lines = RunProbe(L" " + test::Quoted(spare) + L" " + test::Quoted(slice));
    ASSERT_EQ(lines.size(), 6u) << testing::PrintToString(lines);
    EXPECT_EQ(lines[0].rfind("probe: first EFOpenError Cannot open file \"", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(Narrow(HelperSlicePath(FDir.Path(), L"tavi_omni_oobe_bt_f_m.png"))), std::string::npos)
        << lines[0];
    EXPECT_EQ(lines[1], "probe: second ok");
    EXPECT_EQ(lines[3], "probe: hovered middle 3x40") << "the slice that failed at first";
    EXPECT_EQ(lines[5], "probe: same helper");
  }
}

}  // namespace
