#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace k3307::tablet {

// One simulated device, as its section [DeviceN] of the settings describes it.
struct DeviceSettings {
  int Index = 0;
  std::wstring Id;
  std::wstring FriendlyName;
  std::wstring RootName;
  std::wstring StorageName;
  std::wstring Folder;  // full path of the folder that is the device's storage
  bool ReadOnly = false;
  DWORD BufferBytes = 0;
  bool CyclicTree = false;  // a folder whose child leads back to it and to the root
  unsigned DeepTree = 0;    // a chain of folders this many levels deep
  std::optional<unsigned long> MediaObjects;  // a tablet in use: standard folders, this many files below
  bool RefuseRenames = false;   // the file name is read-only, as on some phones
  bool EndlessListing = false;  // the storage's listing starts over at its end, never done
  std::map<std::wstring, std::wstring> Failures;
};

// What an operation shall do instead of its work.
struct Injected {
  HRESULT Result = S_OK;
  bool NullObject = false;  // succeed, but hand out no object
  bool Unplugged = false;   // the device is gone from here on: this and every later call fail
  bool Any() const { return Result != S_OK || NullObject; }
};

// The simulated tablet's settings file: which devices there are, what they are called,
// where their storage lies, and which operations fail with which result. Found through
// the environment variable K3307_TABLET_SIM or as "TabletSim.ini" in the folder of the
// running program; relative paths in it are taken from the file's own folder.
//
// [Tablet]  Devices=N, ReportedDeviceCount=N (what the manager claims), Journal=path
// [DeviceN] Id, FriendlyName, RootName, StorageName, Folder, ReadOnly=Y, BufferSize=bytes,
//           CyclicTree=Y, DeepTree=levels (folders that exist only on the device, before
//           the storage's files), MediaObjects=N (the standard folders of a tablet in use
//           with N files in nested folders below them, all on the device only; 0: the
//           folders of a fresh tablet, empty), RefuseRenames=Y (a file name cannot be
//           changed: each rename is answered as refused), EndlessListing=Y (the storage lists
//           its children over and over and never says it is done), and failures that apply to this device only
// [Failures] Operation=HRESULT[,N[,M]]: after N calls that succeed (default 0), fail M
//           calls (default: all later ones);
//           "null" instead of a result for a creation that succeeds without an object;
//           "unplug" for a device pulled out at that call (the session's later calls fail
//           too, with ERROR_DEVICE_NOT_CONNECTED).
//           An operation may be narrowed: Values.Set.WPD_CLIENT_NAME,
//           Properties.GetValues.DEVICE.
class Settings {
 public:
  // The settings as the file reads now; the same object (and call counts) until the file
  // changes.
  static std::shared_ptr<Settings> Current();

  const std::vector<DeviceSettings>& Devices() const { return FDevices; }
  const DeviceSettings* Device(const std::wstring& id) const;
  std::optional<DWORD> ReportedDeviceCount() const { return FReportedDeviceCount; }
  const std::wstring& JournalPath() const { return FJournalPath; }

  // Counts a call of `operation` (narrowed by `detail` when given) and says whether it
  // shall fail.
  Injected Failure(const std::wstring& operation, const std::wstring& detail = L"",
                   const DeviceSettings* device = nullptr) const;

 private:
  explicit Settings(const std::wstring& path);
  static std::wstring Locate();

  std::vector<DeviceSettings> FDevices;
  std::optional<DWORD> FReportedDeviceCount;
  std::wstring FJournalPath;
  std::map<std::wstring, std::wstring> FFailures;
  mutable std::mutex FLock;
  mutable std::map<std::wstring, unsigned> FCalls;
};

}  // namespace k3307::tablet
