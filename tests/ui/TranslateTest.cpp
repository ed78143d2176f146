/*
 * Tests how TvMultiLangDll fetches a text from a language library, doubling its buffer until the
 * answer fits, and how it falls back to the English text when the library is missing or gives an
 * impossible length. The fixture loads a fake library that counts its calls and remembers the
 * buffer size of each, so the tests can check the requests as well as the result.
 */
#include <gtest/gtest.h>

#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/TestPaths.h"
#include "ui/TvMultiLangDll.h"

using namespace k3307;

namespace {

using CountProc = int(WINAPI*)();
using CapacityProc = int(WINAPI*)(int);

// The binding pointed at a library of the test's choice.
class Binding : public TvMultiLangDll {
 public:
  explicit Binding(std::wstring path) : FPath(std::move(path)) {}
  std::wstring GetLibraryPath() const override { return FPath; }

 private:
  std::wstring FPath;
};

class TranslateTest : public testing::Test {
 protected:
  void SetUp() override {
    // If loading fails, the assertion ends SetUp and GoogleTest doesn't run the test body, so the
    // null function pointers are never called.
    ASSERT_TRUE(FBinding.Load());
    FCalls = Resolve<CountProc>(FBinding.Module(), "FakeCalls");
    FCapacity = Resolve<CapacityProc>(FBinding.Module(), "FakeCapacity");
    // The count is kept inside the library and may not start at zero for this test, so the
    // starting point is remembered.
    FFirstCall = FCalls();
  }

  // The buffer sizes of the calls made since call `first` (by default, since the test began).
  std::vector<int> Capacities(int first = -1) const {
    std::vector<int> sizes;
    // i is the library's own call number, not one counted from the start of the test, because
    // FakeCapacity is asked by that number.
    for (int i = first < 0 ? FFirstCall : first; i < FCalls(); ++i) sizes.push_back(FCapacity(i));
    return sizes;
  }

  Binding FBinding{ProgramDirectory() + L"\\ui-fakes\\TvMultiLang.dll"};
  CountProc FCalls = nullptr;
  CapacityProc FCapacity = nullptr;
  int FFirstCall = 0;
};

}  // namespace

TEST_F(TranslateTest, ALongTranslationTakesASecondLargerBuffer) {
  std::wstring text = FBinding.Translate(L"1100 characters");
  EXPECT_EQ(text.size(), 1100u);
  // The last character shows that the end of the text arrived, not just the right length.
  EXPECT_EQ(text.back(), L'!');
  EXPECT_EQ(Capacities(), (std::vector<int>{1024, 2048}));
}

TEST_F(TranslateTest, BufferSizesAtTheEdge) {
  struct Case {
    const wchar_t* english;
    std::size_t length;
    std::vector<int> capacities;
  } cases[] = {
      // 1022 < 1023 fits the first buffer; 1023 may not have, so it is asked again.
      {L"1022 characters", 1022, {1024}},
      {L"1023 characters", 1023, {1024, 2048}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length);
    // Taken for each case, since counting from FFirstCall would include the calls of the case
    // before.
    int first = FCalls();
    std::wstring text = FBinding.Translate(c.english);
    EXPECT_EQ(text.size(), c.length);
    EXPECT_EQ(Capacities(first), c.capacities);
  }
}

TEST_F(TranslateTest, ALibraryThatNeverFitsEndsWithATerminatedText) {
  test::DebugCapture capture;
  std::wstring text = FBinding.Translate(L"endless");
  EXPECT_FALSE(text.empty());
  // The largest buffer is 1024 * 1024 characters, terminator included, so the text must be shorter
  // than that. The next check allows nothing but 'e' in it, which rules out stray characters.
  EXPECT_LT(text.size(), 1024u * 1024u);
  EXPECT_EQ(text.find_first_not_of(L'e'), std::wstring::npos);
  EXPECT_NE(capture.Text().find("TvTranslateStr: no end to the text for \"endless\""), std::string::npos)
      << capture.Text();
}

TEST_F(TranslateTest, ALengthNoTextHasShowsTheEnglishText) {
  for (const wchar_t* english : {L"negative", L"absurd"}) {
    SCOPED_TRACE(testing::Message() << ToAnsi(english));
    test::DebugCapture capture;
    int first = FCalls();
    EXPECT_EQ(FBinding.Translate(english), english);
    EXPECT_EQ(Capacities(first), std::vector<int>{1024}) << "a failed answer is not asked again";
    EXPECT_NE(capture.Text().find("TvTranslateStr answered the length"), std::string::npos) << capture.Text();
  }
}

TEST_F(TranslateTest, TheBufferDoublesUpToItsBound) {
  test::DebugCapture capture;
  FBinding.Translate(L"endless");
  std::vector<int> doubling;
  // 1024 doubled ten times gives 1048576, so eleven sizes are expected, the bound itself included.
  for (int capacity = 1024; capacity <= 1024 * 1024; capacity *= 2) doubling.push_back(capacity);
  EXPECT_EQ(Capacities(), doubling);
}

TEST(Translate, WithoutTheLibraryTheEnglishTextComesBack) {
  test::TempDir empty;
  Binding missing(empty.File(L"TvMultiLang.dll"));
  EXPECT_FALSE(missing.Load());
  EXPECT_EQ(missing.Translate(L"Next"), L"Next");
  // A library without the entry point counts as missing.
  Binding wrong(test::StageDirectory() + L"\\pngfile.dll");
  EXPECT_FALSE(wrong.Load());
  EXPECT_EQ(wrong.Translate(L"Cancel"), L"Cancel");
}

TEST(Translate, TheOneBindingIsMadeOnce) {
  // The test program's folder has no language library: English comes back.
  TvMultiLangDll& first = TvMultiLangDll::GetInstance();
  TvMultiLangDll& second = TvMultiLangDll::GetInstance();
  EXPECT_EQ(&first, &second);
  // A value that differs from the English text, so the check below shows that TranslateText
  // replaced it.
  std::wstring text = L"unchanged";
  TranslateText(text, L"Go To Tutorial");
  EXPECT_EQ(text, L"Go To Tutorial");
}

TEST_F(TranslateTest, ManyTranslationsShareOneLoad) {
  HMODULE module = FBinding.Module();
  // The fake has a translation for the first text and gives the second back unchanged. Both still
  // reach the library, as the two recorded calls show.
  EXPECT_EQ(FBinding.Translate(L"Next"), L"Weiter");
  EXPECT_EQ(FBinding.Translate(L"Cancel"), L"Cancel");
  EXPECT_EQ(FBinding.Module(), module);
  EXPECT_EQ(Capacities().size(), 2u);
}
