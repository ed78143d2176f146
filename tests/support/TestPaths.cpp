/*
 * Gives tests their folders and simple whole-file access. The stage and scratch folders are both
 * found relative to the running program's directory. TempDir creates a uniquely named folder under
 * scratch and removes it with all its contents through RemoveTree when destroyed.
 */
#include "tests/support/TestPaths.h"

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/ProgramDirectory.h"

namespace k3307::test {

std::wstring StageDirectory() { return DirectoryOf(ProgramDirectory()) + L"\\stage"; }

namespace {

std::wstring ScratchRoot() {
  std::wstring root = DirectoryOf(ProgramDirectory()) + L"\\scratch";
  CreateDirectoryW(root.c_str(), nullptr);
  return root;
}

}  // namespace

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    // The process id separates test programs running side by side, the counter the folders within
    // one: process 120 makes t120-0, then t120-1. A name left by an earlier process with the same
    // id is skipped by trying the next number.
    FPath = ScratchRoot() + L"\\t" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(counter++);
    if (CreateDirectoryW(FPath.c_str(), nullptr)) return;
    if (GetLastError() != ERROR_ALREADY_EXISTS) throw std::runtime_error("cannot create a temp folder");
  }
}

TempDir::~TempDir() { RemoveTree(FPath); }

void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring child = path + L"\\" + name;
      // DeleteFileW refuses read-only files, so the attributes are reset first. The directory test
      // below uses the values already in `found`.
      SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(child);
      else
        DeleteFileW(child.c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // Works only on an empty folder, so it comes after the children are gone and the search handle
  // is closed.
  RemoveDirectoryW(path.c_str());
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write a test file");
}

std::string ReadFileBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened yields an empty string, not an error.
  text << in.rdbuf();
  return text.str();
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace k3307::test
