/*
 * Checks conversion between wide and ANSI text at the limits of fixed buffers, where the result
 * must leave room for a terminator. The expectations for characters outside ASCII hold for code
 * page 1252, which one test asserts before it relies on them.
 */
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
    // The limit counts the terminator: 255 characters fit whole, while 256 and 1000 are both cut
    // to 255.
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
  const std::wstring pair = L"\U0001F600";
  const std::string pairBytes = ToAnsi(pair);
  ASSERT_EQ(pairBytes.size(), 2u) << "one default character per surrogate in this code page";
  // 254 + 2 bytes do not fit in 255: the pair goes whole, never its first half alone.
  EXPECT_EQ(ToAnsi(std::wstring(254, L'a') + pair, AnsiValueBufferBytes), std::string(254, 'a'));
  // 253 + 2 is exactly 255, so here the pair stays.
  EXPECT_EQ(ToAnsi(std::wstring(253, L'a') + pair, AnsiValueBufferBytes), std::string(253, 'a') + pairBytes);
}

TEST(TextConversion, CopyToAnsiBufferTerminatesAndLeavesTheRest) {
  char buffer[8];
  std::memset(buffer, 'X', sizeof buffer);
  // The size passed is 6, not the array's 8: five characters and the terminator fill indices 0 to
  // 5, and index 6 must keep its X.
  ASSERT_TRUE(CopyToAnsiBuffer(L"abcdefghij", buffer, 6));
  EXPECT_STREQ(buffer, "abcde");
  EXPECT_EQ(buffer[6], 'X');
  // A size of 0 has no room even for the terminator, so the copy must report failure.
  EXPECT_FALSE(CopyToAnsiBuffer(L"abc", buffer, 0));
}

}  // namespace
}  // namespace k3307
