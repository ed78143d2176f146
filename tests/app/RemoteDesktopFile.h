#pragma once
#include <windows.h>

#include <string>

#include "tests/support/TestPaths.h"

namespace k3307::test {

// The remote-desktop server's file, which every re-send takes to the tablet after
// "ConnectInfo.ini"; removed again by its owner.
class RemoteDesktopFile {
 public:
  RemoteDesktopFile() {
    std::wstring path;
    for (std::wstring part : {L"C:\\Program Files (x86)", L"\\Splashtop", L"\\Splashtop Remote", L"\\Server"}) {
      path += part;
      CreateDirectoryW(path.c_str(), nullptr);
    }
    WriteFileBytes(File(), "[Server]\r\nName=base station\r\n");
  }
  ~RemoteDesktopFile() { DeleteFileW(File().c_str()); }
  RemoteDesktopFile(const RemoteDesktopFile&) = delete;
  RemoteDesktopFile& operator=(const RemoteDesktopFile&) = delete;

  static std::wstring File() { return L"C:\\Program Files (x86)\\Splashtop\\Splashtop Remote\\Server\\Info.ini"; }
};

}  // namespace k3307::test
