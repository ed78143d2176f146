#include "devicelink/StorageSearch.h"

#include <wrl/client.h>

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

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
constexpr wchar_t ListedAgain[] =
    L"! The object '%ws' is listed more than once under '%ws'; it is read once\n";
constexpr wchar_t TooMany[] = L"! The device lists more than %u objects under '%ws'; the rest is not read\n";

constexpr ULONG ChildrenPerRequest = 10;

}  // namespace

StorageSearch::StorageSearch(IPortableDevice* device)
    : FReader(device, {{wpd::WPD_OBJECT_PARENT_ID, AddParentFailed},
                       {wpd::WPD_OBJECT_ORIGINAL_FILE_NAME, AddFileNameFailed}}) {}

// `match(id, file name)` sees each child that names `parent` as its parent, and answers
// true once nothing more is wanted. Identifiers, parents and names are held in fixed
// buffers: an identifier or parent that does not fit is never passed on, a name that does
// not fit is passed on empty.
template <typename Match>
void StorageSearch::ReadChildren(const std::wstring& parent, Match match) {
  if (!FReader.Ready()) return;
  Microsoft::WRL::ComPtr<IEnumPortableDeviceObjectIDs> children;
  HRESULT result = FReader.Content()->EnumObjects(0, parent.c_str(), nullptr, &children);
  if (FAILED(result) || !children) {
    DebugOut(Format(EnumFailed, static_cast<unsigned long>(FAILED(result) ? result : E_UNEXPECTED)));
    return;
  }
  std::unordered_set<std::wstring> seen;
  std::size_t listed = 0;
  bool repeatSaid = false;
  for (HRESULT next = S_OK; next == S_OK;) {
    LPWSTR ids[ChildrenPerRequest] = {};
    ULONG fetched = 0;
    next = children->Next(ChildrenPerRequest, ids, &fetched);
    if (FAILED(next)) break;
    fetched = std::min(fetched, ChildrenPerRequest);
    std::vector<CoTaskString> batch;
    for (ULONG i = 0; i < fetched; ++i) batch.emplace_back(ids[i]);
    if (fetched == 0) break;  // a listing that answers "more" but gives nothing would never end
    for (const CoTaskString& child : batch) {
      if (!child) continue;
      // Counted as listed, not as distinct: a listing that repeats itself must end too.
      if (++listed > MaxListed) {
        DebugOut(Format(TooMany, static_cast<unsigned>(MaxListed), parent.c_str()));
        return;
      }
      std::wstring id = child.get();
      if (!seen.insert(id).second) {
        if (!std::exchange(repeatSaid, true)) DebugOut(Format(ListedAgain, id.c_str(), parent.c_str()));
        continue;
      }
      if (!FitsValueBuffer(id)) continue;
      auto values = FReader.Read(id.c_str());
      if (!values) continue;
      std::wstring itsParent = StringValue(values.Get(), wpd::WPD_OBJECT_PARENT_ID);
      std::wstring name = StringValue(values.Get(), wpd::WPD_OBJECT_ORIGINAL_FILE_NAME);
      if (!FitsValueBuffer(itsParent) || itsParent != parent) continue;
      if (!FitsValueBuffer(name)) name.clear();
      if (match(id, name)) return;
    }
  }
}

std::wstring StorageSearch::FindStorage() {
  std::wstring storage;
  ReadChildren(wpd::WPD_DEVICE_OBJECT_ID, [&](const std::wstring& id, const std::wstring&) {
    storage = id;
    return true;
  });
  return storage;
}

std::vector<std::wstring> StorageSearch::FindEach(const std::wstring& storage, const std::vector<std::wstring>& names) {
  std::vector<std::wstring> found(names.size());
  std::size_t missing = names.size();
  if (storage.empty() || missing == 0) return found;
  ReadChildren(storage, [&](const std::wstring& id, const std::wstring& name) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (found[i].empty() && !name.empty() && name == names[i]) {
        found[i] = id;
        --missing;
      }
    }
    return missing == 0;
  });
  return found;
}

}  // namespace k3307::devicelink
