// The access point's password from the generator's bytes: the whole range of ten digits,
// no draw that would bias it, and nothing at all when the generator fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <vector>

#include "app/SoftApCredentials.h"
#include "common/TextConversion.h"
#include "tests/support/DebugCapture.h"

namespace k3307::test {
namespace {

// The draws the next passwords are made from, one 64-bit number per call.
std::vector<std::uint64_t> draws;
std::size_t nextDraw = 0;
int calls = 0;

long ScriptedBytes(unsigned char* buffer, std::size_t size) {
  ++calls;
  std::uint64_t draw = draws.at(nextDraw++);
  std::memcpy(buffer, &draw, size < sizeof draw ? size : sizeof draw);
  return 0;
}

long FailingBytes(unsigned char*, std::size_t) {
  ++calls;
  return static_cast<long>(0xC0000001);  // STATUS_UNSUCCESSFUL
}

void Script(std::vector<std::uint64_t> next) {
  draws = std::move(next);
  nextDraw = 0;
  calls = 0;
}

// The largest multiple of ten thousand million below 2^64: draws from it up are thrown away.
constexpr std::uint64_t FirstRejected = UINT64_MAX - UINT64_MAX % 10'000'000'000ULL;

TEST(SoftApPassword, TenDigitsFromTheWholeRangeWithoutBias) {
  struct Case { const char* name; std::vector<std::uint64_t> draws; const wchar_t* password; int calls; } cases[] = {
      {"zero", {0}, L"P0000000000", 1},
      {"above 32 bits", {4'294'967'296ULL}, L"P4294967296", 1},
      {"the largest", {9'999'999'999ULL}, L"P9999999999", 1},
      {"wraps at ten digits", {10'000'000'000ULL + 42}, L"P0000000042", 1},
      {"the last accepted", {FirstRejected - 1}, L"P9999999999", 1},
      {"rejected draws are drawn again", {FirstRejected, UINT64_MAX, 7}, L"P0000000007", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script(c.draws);
    auto password = NewSoftApPassword(ScriptedBytes);
    ASSERT_TRUE(password.has_value());
    EXPECT_EQ(*password, c.password);
    EXPECT_EQ(calls, c.calls);
  }
}

TEST(SoftApPassword, AFailingGeneratorGivesNoPasswordAndSaysSo) {
  DebugCapture debug;
  Script({});
  EXPECT_FALSE(NewSoftApPassword(FailingBytes).has_value());
  EXPECT_EQ(calls, 1) << "no second try, no weaker fallback";
  EXPECT_NE(debug.Text().find("BCryptGenRandom failed (0xc0000001)"), std::string::npos) << debug.Text();
}

TEST(SoftApPassword, ThePlatformGeneratorGivesTheFormat) {
  for (int i = 0; i < 20; ++i) {
    auto password = NewSoftApPassword();
    ASSERT_TRUE(password.has_value());
    EXPECT_TRUE(std::regex_match(ToUtf8(*password), std::regex("P[0-9]{10}"))) << ToUtf8(*password);
  }
}

}  // namespace
}  // namespace k3307::test
