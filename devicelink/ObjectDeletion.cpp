/*
 * Deletes a device object by putting its identifier into a one-element collection, the form in
 * which the content interface takes deletions. DeleteObject goes through content, collection,
 * identifier value and delete call in that order, and the first failure ends it with false. Once
 * the content is there, each outcome writes one line. IdentifierValue owns its copy of the
 * identifier until the function returns.
 */
#include "devicelink/ObjectDeletion.h"

#include <wrl/client.h>

#include <cstring>

#include "common/DebugOutput.h"
#include "devicelink/DeviceObjectReader.h"

namespace k3307::devicelink {
namespace {

constexpr wchar_t CollectionFailed[] =
    L"! Failed to delete an object from the device because we were returned a nullptr "
    L"IPortableDevicePropVariantCollection interface pointer, hr = 0x%lx\n";
constexpr wchar_t IdCopyFailed[] =
    L"! Failed to delete an object from the device because we could no allocate memory for the "
    L"object identifier string, hr = 0x%lx\n";
constexpr wchar_t AddFailed[] =
    L"! Failed to delete an object from the device because we could no add the object identifier "
    L"string to the IPortableDevicePropVariantCollection, hr = 0x%lx\n";
constexpr wchar_t Deleted[] = L"The object '%ws' was deleted from the device.\n";
constexpr wchar_t PartlyDeleted[] = L"The object '%ws' failed to be deleted from the device.\n";
constexpr wchar_t DeleteFailed[] = L"! Failed to delete an object from the device, hr = 0x%lx\n";

void Report(const wchar_t* line, HRESULT result) {
  DebugOut(Format(line, static_cast<unsigned long>(result)));
}

// The identifier as a string property value that the collection copies.
class IdentifierValue {
 public:
  // The string comes from CoTaskMemAlloc because PropVariantClear releases a VT_LPWSTR with
  // CoTaskMemFree. The type is set only after the copy, so a failed allocation leaves VT_EMPTY,
  // which Made() reports as false. An identifier of 3 characters takes (3 + 1) * 2 = 8 bytes.
  explicit IdentifierValue(const std::wstring& id) {
    PropVariantInit(&FValue);
    std::size_t bytes = (id.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    if (!copy) return;
    std::memcpy(copy, id.c_str(), bytes);
    FValue.vt = VT_LPWSTR;
    FValue.pwszVal = copy;
  }
  ~IdentifierValue() { PropVariantClear(&FValue); }
  // A copied value would free the same string twice.
  IdentifierValue(const IdentifierValue&) = delete;
  IdentifierValue& operator=(const IdentifierValue&) = delete;

  bool Made() const { return FValue.vt == VT_LPWSTR; }
  const PROPVARIANT* Get() const { return &FValue; }

 private:
  PROPVARIANT FValue;
};

}  // namespace

bool DeleteObject(IPortableDevice* device, const std::wstring& objectId) {
  auto content = ContentOf(device);
  if (!content) return false;

  Microsoft::WRL::ComPtr<IPortableDevicePropVariantCollection> ids;
  HRESULT result = CoCreateInstance(wpd::CLSID_PortableDevicePropVariantCollection, nullptr,
                                    CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&ids));
  if (FAILED(result) || !ids) {
    // A success code with a null pointer is logged as E_UNEXPECTED, not as hr = 0x0.
    Report(CollectionFailed, FAILED(result) ? result : E_UNEXPECTED);
    return false;
  }
  IdentifierValue id(objectId);
  if (!id.Made()) {
    Report(IdCopyFailed, E_OUTOFMEMORY);
    return false;
  }
  result = ids->Add(id.Get());
  if (FAILED(result)) {
    Report(AddFailed, result);
    return false;
  }

  result = content->Delete(wpd::PORTABLE_DEVICE_DELETE_NO_RECURSION, ids.Get(), nullptr);
  // S_FALSE passes SUCCEEDED yet means the object was not deleted, so only S_OK counts as done.
  if (result == S_OK)
    DebugOut(Format(Deleted, objectId.c_str()));
  else if (SUCCEEDED(result))
    DebugOut(Format(PartlyDeleted, objectId.c_str()));
  else
    Report(DeleteFailed, result);
  return result == S_OK;
}

}  // namespace k3307::devicelink
