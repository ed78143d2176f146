/*
 * Builds the message of a failed file open from the thread's last error, so the exception must be
 * constructed straight after the call that failed.
 */
#include "vcl/Exceptions.h"

#include <windows.h>

#include "common/DebugOutput.h"

namespace vcl {
namespace {

// The wording of the platform's own error text for the reason, when it has one.
std::wstring SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // On failure text is null and length 0, giving an empty message that FileOpenMessage leaves out.
  std::wstring message(text ? text : L"", length);
  LocalFree(text);
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
    message.pop_back();
  return message;
}

std::wstring FileOpenMessage(const std::wstring& fileName) {
  // Read first, since the formatting below may replace the error code.
  DWORD reason = GetLastError();
  std::wstring message = k3307::Format(L"Cannot open file \"%ws\".", fileName.c_str());
  std::wstring why = SystemErrorText(reason);
  if (!why.empty()) message += L" " + why;
  return message;
}

}  // namespace

EFOpenError::EFOpenError(const std::wstring& fileName) : Exception(FileOpenMessage(fileName)) {}

}  // namespace vcl
