#pragma once
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace k3307::test {

// A message box the bridge showed, as the test found it before closing it.
struct ShownBox {
  std::string Title;
  std::string Text;

  bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& box, std::ostream* out) {
  *out << "[" << box.Title << "] " << box.Text;
}

// What one run of the bridge driver left behind.
struct DriverRun {
  bool Ended = false;
  DWORD ExitCode = 0;
  std::vector<std::string> Results;   // driver.out, one line per call
  std::vector<std::string> Lines;     // debugger output
  std::vector<ShownBox> Boxes;        // in the order they appeared

  // Debugger lines that start with `prefix`.
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const;
  bool HasLine(const std::string& line) const;
  // The first result line starting with `prefix`, without it; "(none)" when there is none.
  std::string Result(const std::string& prefix) const;
};

// A program folder for the bridge: the driver and BridgeInterface.dll, plus exactly the
// libraries and files a case puts in.
class BridgeFolder {
 public:
  BridgeFolder();

  const std::wstring& Path() const { return FDir.Path(); }
  std::wstring File(const std::wstring& name) const { return FDir.File(name); }

  // Copies a file of the staged program folder in, under its own name.
  BridgeFolder& Staged(const std::wstring& name);
  // The real libraries around the bridge: board stand-in, device link, scanner and the
  // scripted WLAN service (without its scenario).
  BridgeFolder& AllLibraries();
  // Copies one of the tests' fakes (a path below the fakes folder) in as `name`.
  BridgeFolder& Fake(const std::wstring& fake, const std::wstring& name);
  BridgeFolder& Write(const std::wstring& name, const std::string& text);

  // Runs the driver with these arguments, closing every message box of it as it appears.
  // It runs in this folder unless another working directory is given.
  DriverRun Run(const std::wstring& arguments, DWORD timeoutMs = 60000,
                const std::wstring& workingDirectory = L"") const;

 private:
  TempDir FDir;
};

}  // namespace k3307::test
