// Stands in for the platform's HTML application host where a test starts the tutorial:
// writes the argument text it was given (its command line without the program name) as
// UTF-8 into "mshta-arguments.txt" beside itself, and ends.
#include <windows.h>

#include <string>

#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

namespace {

// The program name ends at the closing quote when it is quoted, else at the first blank.
std::wstring ArgumentText(const wchar_t* line) {
  while (*line == L' ' || *line == L'\t') ++line;
  if (*line == L'"') {
    ++line;
    while (*line && *line != L'"') ++line;
    if (*line) ++line;
  } else {
    while (*line && *line != L' ' && *line != L'\t') ++line;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  std::string text = k3307::ToUtf8(ArgumentText(GetCommandLineW()));
  std::wstring path = k3307::ProgramDirectory() + L"\\mshta-arguments.txt";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
