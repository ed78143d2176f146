#pragma once
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "devicelink/DeviceObjectReader.h"

namespace k3307::devicelink {

// Finds objects on a device by their parent and original file name, walking the object
// tree depth first from the device's root. The device's word is not trusted: an object met
// a second time (a tree with a cycle) is not searched again, and the walk goes no deeper
// than MaxDepth levels and visits at most MaxObjects objects, each limit with its line.
class ObjectTreeSearch {
 public:
  static constexpr unsigned MaxDepth = 64;
  static constexpr std::size_t MaxObjects = 1000000;

  explicit ObjectTreeSearch(IPortableDevice* device);

  // The first object whose parent is `parent` (exactly) and, unless `name` is empty, whose
  // original file name is `name` (exactly); empty when there is none.
  std::wstring Find(const std::wstring& parent, const std::wstring& name);
  // The same for several names in one walk: an identifier (or empty) for each name.
  std::vector<std::wstring> FindEach(const std::wstring& parent, const std::vector<std::wstring>& names);

 private:
  void Search(const wchar_t* objectId, unsigned depth);
  void SearchChildren(const wchar_t* objectId, unsigned depth);
  bool Visit(const wchar_t* objectId, unsigned depth);
  void Match(const std::wstring& objectId, const std::wstring& parent, const std::wstring& name);
  bool Done() const { return FMissing == 0; }

  DeviceObjectReader FReader;
  std::wstring FParent;
  std::vector<std::wstring> FNames;
  std::vector<std::wstring> FResults;
  std::size_t FMissing = 0;
  std::unordered_set<std::wstring> FVisited;
  bool FTooDeepSaid = false;
  bool FRepeatSaid = false;
  bool FTooManySaid = false;
};

}  // namespace k3307::devicelink
