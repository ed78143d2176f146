#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "common/TextConversion.h"

namespace k3307 {
namespace {

TEST(TextConversion, AnsiFitsTheBufferWithItsTerminator) {
  struct Case { std::size_t length; std::size_t expected; } cases[] = {
      {0, 0}, {254, 254}, {255, 255}, {256, 255}, {1000, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(ToAnsi(std::wstring(c.length, L'a'), AnsiValueBufferBytes).size(), c.expected);
  }
}

TEST(TextConversion, CharactersOutsideTheCodePageBecomeTheDefaultCharacter) {
  ASSERT_EQ(GetACP(), 1252u) << "the cases assume the Western code page";
  EXPECT_EQ(ToAnsi(L"caf\u00e9"), "caf\xe9");
  EXPECT_EQ(ToAnsi(L"\u4e2d\u6587"), "??");
  EXPECT_EQ(ToWide("caf\xe9"), L"caf\u00e9");
}

TEST(TextConversion, WideFitsTheBufferWithItsTerminator) {
  struct Case { std::size_t length; std::size_t expected; } cases[] = {
      {0, 0}, {255, 255}, {256, 255}, {300, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    EXPECT_EQ(ToWide(std::string(c.length, 'b'), WideValueBufferUnits).size(), c.expected);
  }
}

TEST(TextConversion, AnsiCutKeepsASurrogatePairWhole) {
  std::wstring text(254, L'a');
  text += L"\U0001F600";
  std::string ansi = ToAnsi(text, AnsiValueBufferBytes);
  EXPECT_LE(ansi.size(), 255u);
  EXPECT_EQ(ansi.substr(0, 254), std::string(254, 'a'));
}

TEST(TextConversion, CopyToAnsiBufferTerminatesAndLeavesTheRest) {
  char buffer[8];
  std::memset(buffer, 'X', sizeof buffer);
  ASSERT_TRUE(CopyToAnsiBuffer(L"abcdefghij", buffer, 6));
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(buffer[6], 'X');
  EXPECT_FALSE(CopyToAnsiBuffer(L"abc", buffer, 0));
}

}  // namespace
}  // namespace k3307
