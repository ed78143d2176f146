/*
 * Checks the narrow and wide overloads of the formatter and the debug writer, and that wide text
 * reaches the debug output as single-byte text.
 */
#include <gtest/gtest.h>

#include "common/DebugOutput.h"
#include "tests/support/DebugCapture.h"

namespace k3307 {
namespace {

// The system's format strings are written for the platform's placeholder rules.
TEST(DebugOutput, FormatsWithThePlatformsPlaceholders) {
  EXPECT_EQ(Format("%s|%ws|%x|%02x|%d", "a", L"b", 0xB3u, 5u, -1), "a|b|b3|05|-1");
  EXPECT_EQ(Format(L"%s|%hs|%x", L"a", "b", 0xffffffffu), L"a|b|ffffffff");
  // The full 5000 characters must come back, so formatting into a fixed, smaller buffer would fail
  // here.
  EXPECT_EQ(Format("%s", std::string(5000, 'x').c_str()).size(), 5000u);
  EXPECT_EQ(Format(""), "");
}

TEST(DebugOutput, WritesNarrowAndWideLines) {
  test::DebugCapture debug;
  DebugOut(std::string("[K3307] narrow\n"));
  DebugOut(std::wstring(L"[K3307] wide caf\u00e9\n"));
  auto lines = debug.Lines();
  ASSERT_EQ(lines.size(), 2u) << "each line once";
  EXPECT_EQ(lines.front(), "[K3307] narrow\n");
  // U+00E9 arrives as the one byte E9, its value in code page 1252.
  EXPECT_EQ(lines.back(), "[K3307] wide caf\xe9\n");
}

}  // namespace
}  // namespace k3307
