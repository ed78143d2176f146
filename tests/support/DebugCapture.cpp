/*
 * Records the text this process sends to the debugger. The constructor publishes the object in
 * `current` and installs a static vectored handler, which gets no object argument and finds its
 * target there, so one capture at a time can be served. The handler stores text through Add, while
 * Lines, Text and Clear work on the same list under FLock.
 */
#include "tests/support/DebugCapture.h"

#include "common/TextConversion.h"

namespace k3307::test {
namespace {

constexpr DWORD PrintException = 0x40010006;      // DBG_PRINTEXCEPTION_C
constexpr DWORD PrintExceptionWide = 0x4001000A;  // DBG_PRINTEXCEPTION_WIDE_C

DebugCapture* current = nullptr;

}  // namespace

DebugCapture::DebugCapture() {
  current = this;
  FHandler = AddVectoredExceptionHandler(1, &DebugCapture::Handler);
}

DebugCapture::~DebugCapture() {
  RemoveVectoredExceptionHandler(FHandler);
  current = nullptr;
}

LONG CALLBACK DebugCapture::Handler(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  // Both codes carry the length in parameter 0 and the text's address in parameter 1, so a record
  // with fewer than two is left unread.
  if (!current || record->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
  if (record->ExceptionCode == PrintException) {
    auto text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    std::size_t length = static_cast<std::size_t>(record->ExceptionInformation[0]);
    std::string line(text, length);
    while (!line.empty() && line.back() == '\0') line.pop_back();
    current->Add(std::move(line));
  } else if (record->ExceptionCode == PrintExceptionWide) {
    auto text = reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]);
    std::size_t length = static_cast<std::size_t>(record->ExceptionInformation[0]);
    std::wstring line(text, length);
    while (!line.empty() && line.back() == L'\0') line.pop_back();
    current->Add(ToAnsi(line));
  } else {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  // The search goes on even after a line was recorded, so other handlers still see the exception.
  return EXCEPTION_CONTINUE_SEARCH;
}

void DebugCapture::Add(std::string line) {
  std::lock_guard<std::mutex> hold(FLock);
  FLines.push_back(std::move(line));
}

std::vector<std::string> DebugCapture::Lines() const {
  std::lock_guard<std::mutex> hold(FLock);
  return FLines;
}

std::string DebugCapture::Text() const {
  std::string all;
  for (const auto& line : Lines()) all += line;
  return all;
}

void DebugCapture::Clear() {
  std::lock_guard<std::mutex> hold(FLock);
  FLines.clear();
}

}  // namespace k3307::test
