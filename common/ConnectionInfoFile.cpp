/*
 * Reads and writes keys of the connection info file through the platform's private-profile
 * functions, in UTF-16 for one class and through the ANSI code page for the other. Path length is
 * checked before the platform is called, and a write also turns away a value with a line break.
 * Single writes go straight to the file. A group is checked in full, written to a draft copy and
 * then renamed over the file, so a failure on the way leaves the file untouched. The objects hold
 * paths only and cache no values.
 */
#include "common/ConnectionInfoFile.h"

#include <windows.h>

#include <iterator>
#include <vector>

#include "common/DebugOutput.h"
#include "common/ProfileDraft.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

namespace k3307 {
namespace {

constexpr char LineBreakRefused[] = "[K3307] refused to write [%s] %s: the value holds a line break\n";
constexpr char PathRefused[] = "[K3307] refused to use the connection info file: path too long: %s\n";
constexpr char WriteFailed[] = "[K3307] could not write [%s] %s (error %lu): %s\n";
// Beside the file and as long a name, so a folder that can hold the file can hold it.
constexpr wchar_t DraftFileName[] = L"ConnectInfo.new";
static_assert(std::size(DraftFileName) == std::size(connectinfo::FileName));

// GetPrivateProfileString counts a quoted value's closing quote against the buffer: a buffer
// one unit larger gives back a full-length quoted value whole.
constexpr std::size_t QuotedReadUnits = WideValueBufferUnits + 1;

// The limit leaves room for the terminator: 259 characters pass, 260 do not. With the separator
// and the 15-character file name, the directory can have up to 243. The draft's name is equally
// long, so testing the file's path covers both.
bool PathUsable(const std::wstring& path) {
  if (path.size() < MaxProfilePath) return true;
  DebugOut(Format(PathRefused, ToAnsi(path).c_str()));
  return false;
}

// Makes no checks of its own, so callers run CheckWrite first. The path is a parameter because a
// group is stored in the draft, not in the file.
bool Store(const std::wstring& path, const char* section, const char* key, const std::string& value) {
  if (WritePrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), ToWide(value).c_str(), path.c_str()))
    return true;
  DebugOut(Format(WriteFailed, section, key, static_cast<unsigned long>(GetLastError()), ToAnsi(path).c_str()));
  return false;
}

}  // namespace

ConnectionInfoFile::ConnectionInfoFile(const std::wstring& directory)
    : FPath(directory + L"\\" + connectinfo::FileName) {}

ConnectionInfoFile ConnectionInfoFile::InProgramDirectory() {
  return ConnectionInfoFile(ProgramDirectory());
}

std::wstring ConnectionInfoFile::Read(const wchar_t* section, const wchar_t* key) const {
  if (!PathUsable(FPath)) return {};
  wchar_t buffer[QuotedReadUnits] = {};
  GetPrivateProfileStringW(section, key, L"", buffer, QuotedReadUnits, FPath.c_str());
  std::wstring value = buffer;
  // An unquoted value can fill the extra unit too. The cut gives both forms the same limit: 256
  // characters read come back as 255.
  if (value.size() >= WideValueBufferUnits) value.resize(WideValueBufferUnits - 1);
  return value;
}

bool ConnectionInfoFile::Write(const wchar_t* section, const wchar_t* key,
                               const std::wstring& value) const {
  if (!PathUsable(FPath)) return false;
  if (HasLineBreak(value)) {
    DebugOut(Format(LineBreakRefused, ToAnsi(section).c_str(), ToAnsi(key).c_str()));
    return false;
  }
  return WritePrivateProfileStringW(section, key, ExactProfileForm(value).c_str(), FPath.c_str()) != FALSE;
}

ConnectionInfoFileA::ConnectionInfoFileA(const std::wstring& directory)
    : FPath(directory + L"\\" + connectinfo::FileName), FDraftPath(directory + L"\\" + DraftFileName) {}

std::string ConnectionInfoFileA::Read(const char* section, const char* key, const char* fallback,
                                      std::size_t bufferBytes) const {
  if (bufferBytes == 0) return {};
  if (!PathUsable(FPath)) return fallback;
  // A value of bufferBytes - 1 bytes has at most as many characters: this buffer never cuts
  // one that the ANSI buffer would have held, and the cut below is made between characters.
  std::vector<wchar_t> buffer(bufferBytes, L'\0');
  GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(), ToWide(fallback).c_str(),
                           buffer.data(), static_cast<DWORD>(bufferBytes), FPath.c_str());
  // The text ends at the buffer's first terminator, and ToAnsi then applies the byte limit. With
  // bufferBytes 8 in a double-byte code page, five two-byte characters come back as three, 6 bytes
  // in all.
  return ToAnsi(buffer.data(), bufferBytes);
}

bool ConnectionInfoFileA::Write(const char* section, const char* key, const std::string& value) const {
  return CheckWrite(section, key, value) && Store(FPath, section, key, value);
}

bool ConnectionInfoFileA::WriteExact(const char* section, const char* key,
                                     const std::string& value) const {
  // Quoting adds no line break, so the same values are refused as in Write. A single blank, for
  // example, is stored as three characters.
  return Write(section, key, ExactProfileForm(value));
}

// The first pass only checks, so a refused value costs no copy of the file. Once the draft exists,
// an early return lets its destructor delete the copy; only Commit replaces the file.
bool ConnectionInfoFileA::WriteAllExact(const std::vector<ProfileValueA>& values) const {
  for (const ProfileValueA& value : values)
    if (!CheckWrite(value.Section, value.Key, ExactProfileForm(value.Value))) return false;
  ProfileDraft draft(FPath, FDraftPath);
  if (!draft.Open()) return false;
  for (const ProfileValueA& value : values)
    if (!Store(draft.Path(), value.Section, value.Key, ExactProfileForm(value.Value))) return false;
  return draft.Commit();
}

bool ConnectionInfoFileA::CheckWrite(const char* section, const char* key,
                                     const std::string& value) const {
  if (!PathUsable(FPath)) return false;
  if (HasLineBreak(value)) {
    DebugOut(Format(LineBreakRefused, section, key));
    return false;
  }
  return true;
}

}  // namespace k3307
