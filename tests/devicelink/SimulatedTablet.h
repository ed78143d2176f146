#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace k3307::test {

// A simulated tablet set up for one test: its settings file in a private folder, named to
// the tablet through K3307_TABLET_SIM for this process and the processes it starts.
class SimulatedTablet {
 public:
  struct DeviceSetup {
    std::wstring FriendlyName;
    std::wstring RootName;
    bool ReadOnly = false;
    std::optional<unsigned> BufferBytes = std::nullopt;  // the device's optimal buffer size; none: the tablet's default
    bool CyclicTree = false;  // folders that lead back to themselves and to the root
    unsigned DeepTree = 0;    // a chain of folders this many levels deep
    // The standard folders of a tablet in use with this many files in nested folders
    // below them (0: the empty folders of a fresh tablet); none: a bare storage.
    std::optional<unsigned long> MediaObjects = std::nullopt;
    bool RefuseRenames = false;  // every rename is refused
    bool EndlessListing = false;  // the storage lists its children over and over
  };
  struct Object {
    std::wstring Id;
    std::wstring ParentId;
    std::wstring Name;
    std::wstring OriginalFileName;
    std::wstring DataFile;  // full path
  };

  // The settings and the devices' folders lie in a fresh folder, or in the given folder
  // inside it (a name the ANSI code page cannot spell, for example).
  explicit SimulatedTablet(const std::wstring& subfolder = L"");
  ~SimulatedTablet();
  SimulatedTablet(const SimulatedTablet&) = delete;
  SimulatedTablet& operator=(const SimulatedTablet&) = delete;

  // Adds a device (numbered from 1) and rewrites the settings.
  int AddDevice(const DeviceSetup& setup);
  // Makes an operation fail, for all devices: "Device.Open" = "0x80070005" or "0x80004005,1".
  void Fail(const std::wstring& operation, const std::wstring& rule);
  void ClearFailures();

  std::wstring Folder(int device = 1) const;
  // Puts a file into a device's storage as if it had been there all along.
  void PutFile(const std::wstring& name, const std::string& bytes, int device = 1) const;
  // The device's objects under its storage, as the tablet's own table lists them.
  std::vector<Object> Objects(int device = 1) const;
  std::vector<std::wstring> JournalLines() const;
  // A file for the base PC's side of a test.
  std::wstring Scratch(const std::wstring& name) const { return FBase + L"\\" + name; }

 private:
  void WriteSettings() const;
  void Look(int device) const;

  TempDir FDir;
  std::wstring FBase;
  std::vector<DeviceSetup> FDevices;
  std::vector<std::pair<std::wstring, std::wstring>> FFailures;
};

}  // namespace k3307::test
