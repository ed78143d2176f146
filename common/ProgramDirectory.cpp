#include "common/ProgramDirectory.h"

#include <windows.h>

namespace k3307 {
namespace {

// GetModuleFileName reports truncation by filling the buffer; grow until the path fits.
template <typename Char, typename Get>
std::basic_string<Char> ModuleFileName(Get get) {
  std::basic_string<Char> path(MAX_PATH, Char());
  for (;;) {
    DWORD length = get(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

template <typename Char>
std::basic_string<Char> CutBeforeLastBackslash(const std::basic_string<Char>& path) {
  auto slash = path.rfind(Char('\\'));
  return slash == std::basic_string<Char>::npos ? path : path.substr(0, slash);
}

}  // namespace

std::wstring DirectoryOf(const std::wstring& path) { return CutBeforeLastBackslash(path); }
std::string DirectoryOf(const std::string& path) { return CutBeforeLastBackslash(path); }

std::wstring ProgramDirectory() { return DirectoryOf(ModuleFileName<wchar_t>(GetModuleFileNameW)); }
std::string ProgramDirectoryA() { return DirectoryOf(ModuleFileName<char>(GetModuleFileNameA)); }

}  // namespace k3307
