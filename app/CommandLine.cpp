/*
 * Cuts the program name off a raw command line with three forward scans, each stopping at the
 * terminating null, and copies the rest.
 */
#include "app/CommandLine.h"

namespace k3307 {
namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

const wchar_t* SkipBlanks(const wchar_t* text) {
  while (IsBlank(*text)) ++text;
  return text;
}

const wchar_t* SkipProgramName(const wchar_t* text) {
  if (*text == L'"') {
    ++text;
    while (*text && *text != L'"') ++text;
    // An unclosed quote ends at the terminator, which must not be stepped over.
    if (*text == L'"') ++text;
    return text;
  }
  while (*text && !IsBlank(*text)) ++text;
  return text;
}

}  // namespace

std::wstring ArgumentText(const wchar_t* commandLine) {
  if (!commandLine) return {};
  return SkipBlanks(SkipProgramName(SkipBlanks(commandLine)));
}

}  // namespace k3307
