#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sim/tablet/Settings.h"

namespace k3307::tablet {

struct TabletObject;

// The media of a tablet in use, which exist only on the device: its standard folders at
// the storage's first level and, below them, the photos, downloads and app files in
// nested folders (folders of ten folders of ten albums of a hundred files). A fresh
// tablet has the standard folders, empty. The objects cannot be changed.
class MediaLibrary {
 public:
  explicit MediaLibrary(const DeviceSettings& device);

  bool Owns(const std::wstring& id) const;
  std::optional<TabletObject> Find(const std::wstring& id) const;
  std::vector<std::wstring> Children(const std::wstring& parentId) const;

 private:
  enum class Level { None, Standard, Folder, Album, File };
  struct Place {
    Level Kind = Level::None;
    unsigned long Index = 0;
  };
  Place PlaceOf(const std::wstring& id) const;
  unsigned long Count(Level level) const;

  bool FPresent;
  unsigned long FFiles;
};

}  // namespace k3307::tablet
