#include "common/ProgramDirectory.h"

// The linker's symbol at the start of the image this code is linked into.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace k3307 {

// GetModuleFileName reports truncation by filling the buffer; grow until the path fits.
std::wstring ModuleFileName(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring OwnModuleDirectory() {
  return DirectoryOf(ModuleFileName(reinterpret_cast<HMODULE>(&__ImageBase)));
}

std::wstring DirectoryOf(const std::wstring& path) {
  auto slash = path.rfind(L'\\');
  return slash == std::wstring::npos ? path : path.substr(0, slash);
}

std::wstring ProgramDirectory() { return DirectoryOf(ModuleFileName()); }

}  // namespace k3307
