/*
 * Both loaders share one set of search flags, so the wide and ANSI forms look in the same folders;
 * failure returns null.
 */
#include "common/LibraryBinding.h"

namespace k3307 {
namespace {

constexpr DWORD ProgramAndSystemFolders = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

}  // namespace

HMODULE LoadProgramLibrary(const wchar_t* name) { return LoadLibraryExW(name, nullptr, ProgramAndSystemFolders); }

HMODULE LoadProgramLibraryA(const char* name) { return LoadLibraryExA(name, nullptr, ProgramAndSystemFolders); }

}  // namespace k3307
