/*
 * Checks, from a table of command lines, which text ArgumentText leaves once the program name is
 * cut off.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace k3307 {
namespace {

// Quotes matter only around the program name: blanks inside them don't end it, and a missing
// closing quote swallows the whole line. Quotes and trailing blanks in the arguments are kept.
TEST(ArgumentText, CutsTheProgramNameAndTheBlanksAroundIt) {
  struct Case { const wchar_t* commandLine; const wchar_t* arguments; } cases[] = {
      {L"builder.exe -q", L"-q"},
      {L"builder.exe", L""},
      {L"  \tbuilder.exe \t  -q", L"-q"},
      {L"\"C:\\Program Files\\K3307\\builder.exe\" -setting", L"-setting"},
      {L"\"C:\\a b\\builder.exe\"-q", L"-q"},
      {L"builder.exe -q ", L"-q "},
      {L"builder.exe -q x", L"-q x"},
      {L"builder.exe \"-q\"", L"\"-q\""},
      {L"\"unterminated quote -q", L""},
      {L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.commandLine << "]");
    EXPECT_EQ(ArgumentText(c.commandLine), c.arguments);
  }
  // A null command line counts as an empty one.
  EXPECT_EQ(ArgumentText(nullptr), L"");
}

}  // namespace
}  // namespace k3307
