/*
 * Walks a fixed list of identifiers with FPosition as the cursor: Next hands out a batch and moves
 * it, Skip and Reset move it without reading, and Clone starts a second walk at the same place.
 */
#include "sim/tablet/ObjectEnumerator.h"

#include "sim/tablet/DeviceCalls.h"

namespace k3307::tablet {

// The emptiness test reads the member, since the parameter is already moved from; an endless empty
// list would make Next index an empty vector.
ObjectEnumerator::ObjectEnumerator(std::vector<std::wstring> ids, std::size_t position, bool endless)
    : FIds(std::move(ids)), FPosition(position), FEndless(endless && !FIds.empty()) {}

HRESULT ObjectEnumerator::Next(ULONG wanted, LPWSTR* ids, ULONG* fetched) {
  if (!ids) return E_POINTER;
  CountDeviceCall();  // each batch is a request to the device
  ULONG given = 0;
  while (given < wanted && (FPosition < FIds.size() || FEndless)) {
    // With three children, the fourth identifier given is the first again.
    if (FPosition == FIds.size()) FPosition = 0;
    ids[given] = TaskString(FIds[FPosition]);
    if (!ids[given]) break;
    ++given;
    ++FPosition;
  }
  if (fetched) *fetched = given;
  return given == wanted ? S_OK : S_FALSE;
}

HRESULT ObjectEnumerator::Skip(ULONG count) {
  std::size_t left = FIds.size() - FPosition;
  FPosition += std::min<std::size_t>(count, left);
  return count <= left ? S_OK : S_FALSE;
}

HRESULT ObjectEnumerator::Reset() {
  FPosition = 0;
  return S_OK;
}

HRESULT ObjectEnumerator::Clone(IEnumPortableDeviceObjectIDs** copy) {
  return HandOut(Make<ObjectEnumerator>(FIds, FPosition, FEndless), copy);
}

HRESULT ObjectEnumerator::Cancel() { return S_OK; }

}  // namespace k3307::tablet
