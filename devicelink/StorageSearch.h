#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "devicelink/DeviceObjectReader.h"

namespace k3307::devicelink {

// Finds the tablet's storage and the files directly in it, by their parent and original
// file name. Only the first level below each is read: the storage is a child of the
// device's root and the files the transfer replaces are children of the storage, while a
// tablet in use holds tens of thousands of objects further down, each a round trip to
// read. The device's word is not trusted: an object that names another parent is no
// match, an identifier listed twice is read once, and a listing is read no further than
// MaxListed identifiers, each bound with its line.
class StorageSearch {
 public:
  static constexpr std::size_t MaxListed = 100000;

  explicit StorageSearch(IPortableDevice* device);

  // The first child of the device's root that names the root as its parent; empty when
  // there is none.
  std::wstring FindStorage();
  // For each name, the first child of `storage` that names it as its parent and has that
  // original file name (exactly); empty for a name that none has.
  std::vector<std::wstring> FindEach(const std::wstring& storage, const std::vector<std::wstring>& names);

 private:
  // Reads the children of `parent` in the device's order until `match` says it is done.
  template <typename Match>
  void ReadChildren(const std::wstring& parent, Match match);

  DeviceObjectReader FReader;
};

}  // namespace k3307::devicelink
