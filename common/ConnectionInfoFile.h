#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Names of the connection info file, its sections and keys, each in its ANSI (suffix A)
// and UTF-16 form from one literal: builder works in UTF-16, the device-link library
// in the ANSI code page (ConnectionInfoFileA).
#define K3307_PROFILE_NAME(name, text)   \
  inline constexpr char name##A[] = text; \
  inline constexpr wchar_t name[] = L"" text;

namespace k3307::connectinfo {

K3307_PROFILE_NAME(FileName, "ConnectInfo.ini")

K3307_PROFILE_NAME(MainSection, "Main")
K3307_PROFILE_NAME(StatusKey, "Status")
K3307_PROFILE_NAME(SoftAPInfoKey, "SoftAPInfo")
K3307_PROFILE_NAME(SoftAPNameKey, "SoftAPName")
K3307_PROFILE_NAME(SoftAPPasswordKey, "SoftAPPassword")

K3307_PROFILE_NAME(InformationSection, "Information")
K3307_PROFILE_NAME(SystemPIDKey, "SystemPID")
K3307_PROFILE_NAME(ConnectIDKey, "ConnectID")

K3307_PROFILE_NAME(WiFiSection, "WiFi")
K3307_PROFILE_NAME(WiFiBackupSection, "WiFi-BAK")
K3307_PROFILE_NAME(SsidKey, "SSID")
K3307_PROFILE_NAME(PasswordKey, "Password")
K3307_PROFILE_NAME(KeyKey, "Key")
K3307_PROFILE_NAME(SsidNotUsingKey, "SSID-NOUSING")

// The flag value that marks a finished step; compared exactly.
K3307_PROFILE_NAME(Yes, "Y")

}  // namespace k3307::connectinfo

namespace k3307 {

// "ConnectInfo.ini" in a given folder, read and written only through the platform's
// private-profile functions. Writes refuse what the profile functions would corrupt: a
// value with a line break (it would turn into keys of its own in a file the tablet reads)
// and a path the functions cannot address.
class ConnectionInfoFile {
 public:
  explicit ConnectionInfoFile(const std::wstring& directory);
  static ConnectionInfoFile InProgramDirectory();

  const std::wstring& Path() const { return FPath; }

  // Empty default, values up to 255 characters; a value the writer stored in quotes comes
  // back exactly as it was written.
  std::wstring Read(const wchar_t* section, const wchar_t* key) const;
  // In the form a read gives back unchanged (ExactProfileForm): a network name with blanks
  // at its ends is still that name when the background check compares it.
  bool Write(const wchar_t* section, const wchar_t* key, const std::wstring& value) const;

 private:
  std::wstring FPath;
};

// One value of a group written whole (ConnectionInfoFileA::WriteAllExact).
struct ProfileValueA {
  const char* Section;
  const char* Key;
  std::string Value;
};

// The ANSI view of the same file, as the device-link library uses it: names and values in
// the ANSI code page, the file itself addressed by its UTF-16 path, so a folder whose name
// the code page cannot spell still works. Values cross through the code page both ways
// and the platform stores them in it (the file has no byte-order mark), so the bytes in the
// file are those an ANSI call would store.
class ConnectionInfoFileA {
 public:
  explicit ConnectionInfoFileA(const std::wstring& directory);

  const std::wstring& Path() const { return FPath; }

  // At most bufferBytes - 1 bytes, cut between characters.
  std::string Read(const char* section, const char* key, const char* fallback,
                   std::size_t bufferBytes) const;
  // False, with a debugger line, when the value is refused or the platform could not
  // store it.
  bool Write(const char* section, const char* key, const std::string& value) const;
  // Writes the value in the form a profile read gives back unchanged (ExactProfileForm).
  bool WriteExact(const char* section, const char* key, const std::string& value) const;
  // Writes every value as WriteExact does, all of them or none: a refused value, or a
  // write the platform fails, leaves the file as it was.
  bool WriteAllExact(const std::vector<ProfileValueA>& values) const;
  // Whether Write would accept the value, with the refusal's debugger line when not: lets a
  // caller refuse a group of values before writing any of them.
  bool CheckWrite(const char* section, const char* key, const std::string& value) const;

 private:
  std::wstring FPath;
  // The copy that a group of writes goes to before it replaces the file.
  std::wstring FDraftPath;
};

// GetPrivateProfileString and WritePrivateProfileString can address paths below this
// length only.
inline constexpr std::size_t MaxProfilePath = 260;

// The form in which GetPrivateProfileString gives a value back exactly. Their reads trim
// blanks at both ends and strip one pair of surrounding quotes, single or double, and their
// writes drop leading blanks; a value they would change is stored inside double quotes,
// which the read strips again. Any other value is stored as it is, byte for byte.
template <typename String>
String ExactProfileForm(const String& value) {
  using Char = typename String::value_type;
  auto trimmed = [](Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\v') || c == Char('\f') || c == Char('\x1a');
  };
  auto quote = [](Char c) { return c == Char('"') || c == Char('\''); };
  bool changed = !value.empty() && (trimmed(value.front()) || trimmed(value.back()) ||
                                    (value.size() >= 2 && quote(value.front()) && value.back() == value.front()));
  if (!changed) return value;
  return String(1, Char('"')) + value + String(1, Char('"'));
}

template <typename String>
bool HasLineBreak(const String& value) {
  return value.find_first_of(typename String::value_type('\r')) != String::npos ||
         value.find_first_of(typename String::value_type('\n')) != String::npos;
}

}  // namespace k3307
