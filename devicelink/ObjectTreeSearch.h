#pragma once
#include <string>

#include "devicelink/DeviceObjectReader.h"

namespace k3307::devicelink {

// Finds an object on a device by its parent and original file name, walking the object
// tree depth first from the device's root.
class ObjectTreeSearch {
 public:
  explicit ObjectTreeSearch(IPortableDevice* device);

  // The first object whose parent is `parent` (exactly) and, unless `name` is empty, whose
  // original file name is `name` (exactly); empty when there is none.
  std::wstring Find(const std::wstring& parent, const std::wstring& name);

 private:
  void Search(const wchar_t* objectId);
  void SearchChildren(const wchar_t* objectId);
  bool Matches(const std::wstring& objectId, const std::wstring& parent,
               const std::wstring& name) const;

  DeviceObjectReader FReader;
  std::wstring FParent;
  std::wstring FName;
  std::wstring FResult;
  bool FFound = false;
};

}  // namespace k3307::devicelink
