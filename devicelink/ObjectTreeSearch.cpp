/*
 * Walks the device's object tree from the root and fills one result slot per requested name.
 * FindEach resets the walk's state, then Search visits an object, reads its two properties,
 * matches them and goes on to the children, for which Search runs again. FMissing counts the empty
 * slots, and the walk stops once it reaches zero. This state lives in members, so one instance can
 * run only one search at a time.
 */
#include "devicelink/ObjectTreeSearch.h"

#include <algorithm>
#include <utility>

#include "common/DebugOutput.h"
#include "devicelink/CoTaskMemory.h"

namespace k3307::devicelink {
namespace {

constexpr wchar_t AddParentFailed[] =
    L"! Failed to add WPD_OBJECT_PARENT_ID to IPortableDeviceKeyCollection, hr= 0x%lx\n";
constexpr wchar_t AddFileNameFailed[] =
    L"! Failed to add WPD_OBJECT_ORIGINAL_FILE_NAME to IPortableDeviceKeyCollection, hr= 0x%lx\n";
constexpr wchar_t EnumFailed[] =
    L"! Failed to get IEnumPortableDeviceObjectIDs from IPortableDeviceContent, hr = 0x%lx\n";
constexpr wchar_t TooDeep[] =
    L"! The device's object tree goes deeper than %u levels; the objects below are not searched\n";
constexpr wchar_t MetAgain[] =
    L"! The object '%ws' appears more than once in the device's object tree; it is searched once\n";
constexpr wchar_t TooMany[] =
    L"! The device's object tree holds more than %u objects; the rest is not searched\n";

constexpr ULONG ChildrenPerRequest = 10;

}  // namespace

ObjectTreeSearch::ObjectTreeSearch(IPortableDevice* device)
    : FReader(device, {{wpd::WPD_OBJECT_PARENT_ID, AddParentFailed},
                       {wpd::WPD_OBJECT_ORIGINAL_FILE_NAME, AddFileNameFailed}}) {}

std::wstring ObjectTreeSearch::Find(const std::wstring& parent, const std::wstring& name) {
  return FindEach(parent, {name}).front();
}

std::vector<std::wstring> ObjectTreeSearch::FindEach(const std::wstring& parent,
                                                     const std::vector<std::wstring>& names) {
  FParent = parent;
  FNames = names;
  FResults.assign(names.size(), L"");
  // With no names this is zero at once, so Done() holds and no object is read.
  FMissing = names.size();
  FVisited.clear();
  FTooDeepSaid = FRepeatSaid = FTooManySaid = false;
  if (FReader.Ready()) Search(wpd::WPD_DEVICE_OBJECT_ID, 0);
  return FResults;
}

// Whether the object is new to this walk and within its bounds; each bound says so once.
bool ObjectTreeSearch::Visit(const wchar_t* objectId, unsigned depth) {
  // The root has depth 0, so depth 64 is still searched and 65 is not. The test comes before the
  // insert: an object refused for its depth is not recorded and can still be searched by a shorter
  // path.
  if (depth > MaxDepth) {
    if (!std::exchange(FTooDeepSaid, true)) DebugOut(Format(TooDeep, MaxDepth));
    return false;
  }
  if (FVisited.size() >= MaxObjects) {
    if (!std::exchange(FTooManySaid, true)) DebugOut(Format(TooMany, static_cast<unsigned>(MaxObjects)));
    return false;
  }
  if (!FVisited.insert(objectId).second) {
    if (!std::exchange(FRepeatSaid, true)) DebugOut(Format(MetAgain, objectId));
    return false;
  }
  return true;
}

void ObjectTreeSearch::Search(const wchar_t* objectId, unsigned depth) {
  if (Done() || !Visit(objectId, depth)) return;
  auto values = FReader.Read(objectId);
  // An object that cannot be read is left out together with everything below it.
  if (!values) return;
  Match(objectId, StringValue(values.Get(), wpd::WPD_OBJECT_PARENT_ID),
        StringValue(values.Get(), wpd::WPD_OBJECT_ORIGINAL_FILE_NAME));
  if (!Done()) SearchChildren(objectId, depth);
}

// Identifiers and values are held in fixed buffers: one that does not fit never matches.
// The first object that matches a name is that name's result.
void ObjectTreeSearch::Match(const std::wstring& objectId, const std::wstring& parent, const std::wstring& name) {
  if (!FitsValueBuffer(objectId) || !FitsValueBuffer(parent) || parent != FParent) return;
  for (std::size_t i = 0; i < FNames.size(); ++i) {
    if (!FResults[i].empty()) continue;
    // An empty name takes any child of the parent. One object can fill several slots: for the
    // names "" and "a.txt", a first child a.txt fills both and FMissing goes from 2 to 0.
    if (FNames[i].empty() || (FitsValueBuffer(name) && name == FNames[i])) {
      FResults[i] = objectId;
      --FMissing;
    }
  }
}

void ObjectTreeSearch::SearchChildren(const wchar_t* objectId, unsigned depth) {
  Microsoft::WRL::ComPtr<IEnumPortableDeviceObjectIDs> children;
  HRESULT result = FReader.Content()->EnumObjects(0, objectId, nullptr, &children);
  if (FAILED(result) || !children) {
    DebugOut(Format(EnumFailed, static_cast<unsigned long>(FAILED(result) ? result : E_UNEXPECTED)));
    return;
  }
  HRESULT next = S_OK;
  // Next answers S_FALSE with the last, short batch, whose identifiers are handled before the loop
  // ends: 23 children come as 10, 10 and 3.
  while (next == S_OK && !Done()) {
    LPWSTR ids[ChildrenPerRequest] = {};
    ULONG fetched = 0;
    next = children->Next(ChildrenPerRequest, ids, &fetched);
    if (FAILED(next)) break;
    // The count comes from the device and must not lead past the array.
    fetched = std::min(fetched, ChildrenPerRequest);
    for (ULONG i = 0; i < fetched; ++i) {
      // Each identifier gets an owner even after the last match; leaving this loop early would
      // leak the rest of the batch.
      CoTaskString child(ids[i]);
      if (child) Search(child.get(), depth + 1);
    }
  }
}

}  // namespace k3307::devicelink
