/*
 * Checks what the caller must have done before the host works for it: the working folder, the
 * chosen adapter and the command line. Each failed check goes through Breach, which reports it and
 * writes it to the host's log. The checks only read the settings file and change nothing in it.
 */
#include "standins/ApHost/CallerContract.h"

#include <windows.h>

#include <cwchar>

#include "common/ApHostContract.h"
#include "common/DebugOutput.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"
#include "standins/ApHost/HostLog.h"
#include "standins/ContractCheck.h"

namespace k3307::standin {
namespace {

constexpr char Component[] = "ApHost";
constexpr DWORD ValueUnits = 256;

// Returns false in every case, so that a check can report and refuse in one return statement.
bool Breach(const std::wstring& what) {
  ReportBreach(Component, ToUtf8(what));
  HostLog(L"contract breach: " + what);
  return false;
}

// Stops at three characters so that a drive root keeps its separator: "C:\" stays whole, while
// "C:\Host\" becomes "C:\Host".
std::wstring WithoutTrailingSeparator(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

std::wstring CurrentDirectory() {
  // With no buffer the call returns the size including the terminator; the second call returns the
  // length without it, which trims the string.
  std::wstring path(GetCurrentDirectoryW(0, nullptr), L'\0');
  path.resize(GetCurrentDirectoryW(static_cast<DWORD>(path.size()), path.data()));
  return path;
}

std::wstring Setting(const std::wstring& path, const std::wstring& key) {
  wchar_t value[ValueUnits] = {};
  DWORD length = GetPrivateProfileStringW(aphost::Section, key.c_str(), L"", value, ValueUnits, path.c_str());
  return std::wstring(value, length);
}

// A decimal index, or -1.
long Index(const std::wstring& text) {
  // Nine digits at most keep the value within a 32-bit long, so wcstol cannot overflow.
  if (text.empty() || text.size() > 9) return -1;
  wchar_t* end = nullptr;
  long value = std::wcstol(text.c_str(), &end, 10);
  return *end == L'\0' && text[0] != L'-' && text[0] != L'+' ? value : -1;
}

}  // namespace

bool StartedInOwnFolder() {
  std::wstring current = WithoutTrailingSeparator(CurrentDirectory());
  std::wstring own = WithoutTrailingSeparator(ProgramDirectory());
  // Compared without regard to case, since Windows may spell the same folder either way.
  if (CompareStringOrdinal(current.c_str(), -1, own.c_str(), -1, TRUE) == CSTR_EQUAL) return true;
  return Breach(L"started in the working folder \"" + current + L"\", not in its own folder \"" + own + L"\"");
}

bool StartsAListedAdapter(const std::wstring& settingsPath) {
  std::wstring indexText = Setting(settingsPath, aphost::IndexKey);
  std::wstring name = Setting(settingsPath, aphost::IndexNameKey);
  // A missing Count reads as 0, so no index passes before a listing has been written.
  long count = static_cast<long>(GetPrivateProfileIntW(aphost::Section, aphost::CountKey, 0, settingsPath.c_str()));
  long index = Index(indexText);
  if (index >= 0 && index < count && name == Setting(settingsPath, aphost::AdapterNameKey(static_cast<int>(index))))
    return true;
  return Breach(Format(L"-StartSoftAP for the adapter Index=\"%s\" IndexName=\"%s\", which -GetDevices did not list "
                       L"(Count=%ld)",
                       indexText.c_str(), name.c_str(), count));
}

void ReportUnknownCommandLine(const std::wstring& commandLine) {
  Breach(L"unknown command line: \"" + commandLine + L"\" (expected -GetDevices, -StartSoftAP or -StopSoftAP)");
}

}  // namespace k3307::standin
