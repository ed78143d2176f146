#include "common/ProgramDirectory.h"

#include <windows.h>

#include "common/TextConversion.h"

namespace k3307 {
namespace {

// GetModuleFileName reports truncation by filling the buffer; grow until the path fits.
std::wstring ModuleFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::wstring DirectoryOf(const std::wstring& path) {
  auto slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? path : path.substr(0, slash);
}

std::wstring ProgramDirectory() { return DirectoryOf(ModuleFileName()); }

// Cut in UTF-16 and converted afterwards: in a double-byte code page the second byte of a
// character can be a backslash, and the ANSI module name can come back cut inside a
// character with no sign of truncation.
std::string ProgramDirectoryA() { return ToAnsi(ProgramDirectory()); }

}  // namespace k3307
