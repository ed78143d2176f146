#pragma once
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/tablet/MediaLibrary.h"
#include "sim/tablet/Settings.h"
#include "sim/tablet/StrangeTree.h"

namespace k3307::tablet {

// One object of a simulated device.
struct TabletObject {
  std::wstring Id;
  std::wstring ParentId;
  std::wstring Name;
  std::wstring OriginalFileName;  // empty for the root and the storage
  std::wstring DataPath;          // full path of the file or folder; empty for the root
  bool IsContainer = false;
  ULONGLONG Size = 0;
};

// The objects of a simulated device over its storage folder. The device keeps its own
// table beside the folder ("<folder>.objects"), because object names are not file names:
// two objects whose names differ only in letter case live side by side, as on a real
// device, although the folder cannot hold two such files. Files put into the folder by
// hand join the table on the next look; objects whose file vanished leave it. Every change
// reads, changes and writes the table under an exclusive lock, so several processes may
// use one device.
//
// Names follow a phone's media transfer service, whose storage is a file system folder:
// a folder never holds two objects of exactly the same file name (a new object or a new
// name that is taken is refused), and an object can be renamed in place.
class ObjectTable {
 public:
  static constexpr wchar_t RootId[] = L"DEVICE";
  static constexpr wchar_t StorageId[] = L"s10001";

  explicit ObjectTable(const DeviceSettings& device);

  // Reads the table and brings it in line with the folder.
  HRESULT Load();

  std::optional<TabletObject> Find(const std::wstring& id) const;
  std::vector<std::wstring> Children(const std::wstring& parentId) const;

  // Whether `parentId` already holds an object of exactly this file name.
  bool NameTaken(const std::wstring& parentId, const std::wstring& originalFileName) const;
  // A name the storage folder can hold as one file name.
  static bool UsableFileName(const std::wstring& name);

  // A new file object under `parentId` whose data is the finished file `dataFile`, which
  // is moved into the storage folder.
  HRESULT AddFile(const std::wstring& parentId, const std::wstring& name,
                  const std::wstring& originalFileName, const std::wstring& dataFile,
                  std::wstring& newId);
  // Deletes an object and its data; a container only when empty or `recursive`.
  HRESULT Remove(const std::wstring& id, bool recursive);
  // Gives a file object a new file name; its name without extension stays.
  HRESULT Rename(const std::wstring& id, const std::wstring& newFileName);

  // A place for incoming data outside the storage folder, on the same volume.
  std::wstring IncomingFile() const;

 private:
  struct Entry {
    std::wstring Id;
    std::wstring ParentId;
    std::wstring Name;
    std::wstring OriginalFileName;
    std::wstring RelativePath;
  };
  class Lock;

  HRESULT Refresh(Lock& lock);
  void ReadEntries(const std::string& text);
  std::string WriteEntries() const;
  bool Synchronise();
  bool DeviceOnly(const std::wstring& id) const { return FMedia.Owns(id) || FStrange.Owns(id); }
  void AddUnknownFiles(const std::wstring& relativeFolder, const std::wstring& parentId, bool& changed);
  const Entry* EntryOf(const std::wstring& id) const;
  Entry* EntryOf(const std::wstring& id);
  std::wstring FreeDataName(const std::wstring& relativeFolder, const std::wstring& fileName) const;
  std::wstring FullPathOf(const std::wstring& relativePath) const;
  TabletObject ObjectOf(const Entry& entry) const;

  DeviceSettings FDevice;
  MediaLibrary FMedia;
  StrangeTree FStrange;
  std::wstring FTablePath;
  std::vector<Entry> FEntries;
  unsigned long FNextId = 1;
};

}  // namespace k3307::tablet
