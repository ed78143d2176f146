/*
 * Answers for folders computed from their ids alone; nothing is stored but two settings of the
 * device. Find gives a folder's parent and Children its children, and both rely on DeepLevel to
 * recognise the chain, so parents and listings must follow the same numbering.
 */
#include "sim/tablet/StrangeTree.h"

#include <cwchar>

#include "sim/tablet/ObjectTable.h"

namespace k3307::tablet {
namespace {

constexpr wchar_t LoopTop[] = L"loop1";
constexpr wchar_t LoopBottom[] = L"loop2";
constexpr wchar_t DeepPrefix[] = L"deep";

std::wstring DeepId(unsigned level) { return DeepPrefix + std::to_wstring(level); }

}  // namespace

StrangeTree::StrangeTree(const DeviceSettings& device) : FCyclic(device.CyclicTree), FDepth(device.DeepTree) {}

unsigned StrangeTree::DeepLevel(const std::wstring& id) const {
  if (FDepth == 0 || id.rfind(DeepPrefix, 0) != 0) return 0;
  wchar_t* end = nullptr;
  unsigned long level = std::wcstoul(id.c_str() + std::wcslen(DeepPrefix), &end, 10);
  // Turning the number back into an id admits one spelling per folder: "deep03" parses as 3, but
  // DeepId(3) is "deep3", so it is refused. Zero and levels beyond the depth are refused too.
  if (!end || *end || level == 0 || level > FDepth || DeepId(level) != id) return 0;
  return static_cast<unsigned>(level);
}

bool StrangeTree::Owns(const std::wstring& id) const {
  return (FCyclic && (id == LoopTop || id == LoopBottom)) || DeepLevel(id) != 0;
}

std::optional<TabletObject> StrangeTree::Find(const std::wstring& id) const {
  auto folder = [](const std::wstring& self, const std::wstring& parent) {
    return TabletObject{self, parent, self, L"", L"", true, 0};
  };
  if (FCyclic && id == LoopTop) return folder(id, ObjectTable::StorageId);
  if (FCyclic && id == LoopBottom) return folder(id, LoopTop);
  if (unsigned level = DeepLevel(id)) return folder(id, level == 1 ? ObjectTable::StorageId : DeepId(level - 1));
  return std::nullopt;
}

std::vector<std::wstring> StrangeTree::Children(const std::wstring& parentId) const {
  if (parentId == ObjectTable::StorageId) {
    std::vector<std::wstring> children;
    if (FCyclic) children.push_back(LoopTop);
    if (FDepth) children.push_back(DeepId(1));
    return children;
  }
  if (FCyclic && parentId == LoopTop) return {LoopBottom};
  // The cycle closes here: loop2 lists loop1, though Find names the storage as loop1's parent.
  if (FCyclic && parentId == LoopBottom) return {LoopTop, ObjectTable::StorageId, ObjectTable::RootId};
  if (unsigned level = DeepLevel(parentId)) return level < FDepth ? std::vector<std::wstring>{DeepId(level + 1)}
                                                                  : std::vector<std::wstring>{};
  return {};
}

}  // namespace k3307::tablet
