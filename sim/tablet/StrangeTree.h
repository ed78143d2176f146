#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sim/tablet/Settings.h"

namespace k3307::tablet {

struct TabletObject;

// Folders that exist only on a misbehaving device, with no file behind them, to try a
// client's walk of the object tree: a cycle (a folder whose child lists that folder, the
// storage and the root among its own children) and a chain of folders many levels deep.
// They hang under the storage, listed before its files.
class StrangeTree {
 public:
  explicit StrangeTree(const DeviceSettings& device);

  bool Owns(const std::wstring& id) const;
  std::optional<TabletObject> Find(const std::wstring& id) const;
  std::vector<std::wstring> Children(const std::wstring& parentId) const;

 private:
  // The level of a folder of the chain ("deep1" is the first); 0 when `id` is none of them.
  unsigned DeepLevel(const std::wstring& id) const;

  bool FCyclic;
  unsigned FDepth;
};

}  // namespace k3307::tablet
