// A language library whose answers a test chooses by the English text, and which counts
// the calls and the buffer sizes it was given.
#include <windows.h>

#include <string>
#include <vector>

namespace {
std::vector<int> capacities;

std::wstring TranslationOf(const std::wstring& english) {
  if (english == L"1100 characters") return std::wstring(1099, L'x') + L'!';
  if (english == L"1022 characters") return std::wstring(1021, L'y') + L'!';
  if (english == L"1023 characters") return std::wstring(1022, L'z') + L'!';
  if (english == L"Next") return L"Weiter";
  return english;
}
}  // namespace

extern "C" {

int WINAPI TvTranslateStr(const wchar_t* english, wchar_t* buffer, int capacity) {
  capacities.push_back(capacity);
  std::wstring english_text = english ? english : L"";
  // Claims more room than any buffer has, and never ends what it writes.
  if (english_text == L"endless") {
    for (int i = 0; i < capacity; ++i) buffer[i] = L'e';
    return capacity;
  }
  // Fails: writes something, then answers a length no text has.
  if (english_text == L"negative" || english_text == L"absurd") {
    std::wstring(L"garbage").copy(buffer, 7);
    buffer[7] = L'\0';
    return english_text == L"negative" ? -1 : 0x7FFFFFFF;
  }
  std::wstring text = TranslationOf(english_text);
  int copied = std::min<int>(static_cast<int>(text.size()), capacity - 1);
  text.copy(buffer, copied);
  buffer[copied] = L'\0';
  return static_cast<int>(text.size());
}

int WINAPI FakeCalls() { return static_cast<int>(capacities.size()); }

int WINAPI FakeCapacity(int call) { return call < static_cast<int>(capacities.size()) ? capacities[call] : -1; }

}  // extern "C"
