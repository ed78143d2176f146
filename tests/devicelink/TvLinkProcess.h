#pragma once
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace k3307::test {

// A program folder of its own holding the driver and the staged TvInterface.dll, so the
// library's program directory (the driver's folder) and its "ConnectInfo.ini" belong to
// one test. Each Run is a new process: the library's state starts afresh.
class TvLinkProcess {
 public:
  // The program folder is a fresh one, or the given folder path inside it (levels apart
  // by backslashes, made in turn). The driver may take a shorter name, so that a program
  // in a long folder can still be started.
  explicit TvLinkProcess(const std::wstring& subfolder = L"", const std::wstring& driverName = L"tvlink_driver.exe");

  const std::wstring& Folder() const { return FFolder; }
  std::wstring InfoFile() const { return FFolder + L"\\ConnectInfo.ini"; }
  std::string Read(const char* section, const char* key) const;

  // Runs the driver with these commands (see TvLinkDriver.cpp); its debugger lines.
  std::vector<std::string> Run(const std::vector<std::wstring>& commands) const;

 private:
  TempDir FDir;
  std::wstring FFolder;
  std::wstring FDriverName;
};

// Encodes a value for the driver's command line.
std::wstring DriverValue(const std::string& value);

}  // namespace k3307::test
