#include "devicelink/ObjectTreeSearch.h"

#include <algorithm>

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

constexpr ULONG ChildrenPerRequest = 10;

}  // namespace

ObjectTreeSearch::ObjectTreeSearch(IPortableDevice* device)
    : FReader(device, {{wpd::WPD_OBJECT_PARENT_ID, AddParentFailed},
                       {wpd::WPD_OBJECT_ORIGINAL_FILE_NAME, AddFileNameFailed}}) {}

std::wstring ObjectTreeSearch::Find(const std::wstring& parent, const std::wstring& name) {
  FParent = parent;
  FName = name;
  FResult.clear();
  FFound = false;
  if (FReader.Ready()) Search(wpd::WPD_DEVICE_OBJECT_ID);
  return FResult;
}

void ObjectTreeSearch::Search(const wchar_t* objectId) {
  if (FFound) return;
  auto values = FReader.Read(objectId);
  if (!values) return;
  std::wstring parent = StringValue(values.Get(), wpd::WPD_OBJECT_PARENT_ID);
  std::wstring name = StringValue(values.Get(), wpd::WPD_OBJECT_ORIGINAL_FILE_NAME);
  if (Matches(objectId, parent, name)) {
    FResult = objectId;
    FFound = true;
    return;
  }
  SearchChildren(objectId);
}

// Identifiers and values are held in fixed buffers: one that does not fit never matches.
bool ObjectTreeSearch::Matches(const std::wstring& objectId, const std::wstring& parent,
                               const std::wstring& name) const {
  if (!FitsValueBuffer(objectId) || !FitsValueBuffer(parent) || parent != FParent) return false;
  return FName.empty() || (FitsValueBuffer(name) && name == FName);
}

void ObjectTreeSearch::SearchChildren(const wchar_t* objectId) {
  Microsoft::WRL::ComPtr<IEnumPortableDeviceObjectIDs> children;
  HRESULT result = FReader.Content()->EnumObjects(0, objectId, nullptr, &children);
  if (FAILED(result) || !children) {
    DebugOut(Format(EnumFailed, static_cast<unsigned long>(FAILED(result) ? result : E_UNEXPECTED)));
    return;
  }
  HRESULT next = S_OK;
  while (next == S_OK && !FFound) {
    LPWSTR ids[ChildrenPerRequest] = {};
    ULONG fetched = 0;
    next = children->Next(ChildrenPerRequest, ids, &fetched);
    if (FAILED(next)) break;
    fetched = std::min(fetched, ChildrenPerRequest);
    for (ULONG i = 0; i < fetched; ++i) {
      CoTaskString child(ids[i]);
      if (child) Search(child.get());
    }
  }
}

}  // namespace k3307::devicelink
