/*
 * Reads the identifiers of the portable devices once, in the constructor, and looks up friendly
 * names on demand. Load asks the manager twice, first for the count and then for the identifiers,
 * which FIds takes over. FriendlyName uses the same manager, which is set whenever the list has
 * entries.
 */
#include "devicelink/PortableDeviceList.h"

#include <algorithm>
#include <cwchar>
#include <new>

#include "common/DebugOutput.h"

namespace k3307::devicelink {
namespace {

constexpr wchar_t ManagerFailed[] =
    L"! Failed to CoCreateInstance CLSID_PortableDeviceManager, hr = 0x%lx\n";
constexpr wchar_t CountFailed[] = L"! Failed to get number of devices on the system, hr = 0x%lx\n";
constexpr wchar_t CountLine[] = L"\n%u Windows Portable Device(s) found on the system\n\n";
constexpr wchar_t ArrayFailed[] = L"! Failed to allocate memory for PWSTR array\n";
constexpr wchar_t ListFailed[] = L"! Failed to get the device list from the system, hr = 0x%lx\n";
constexpr wchar_t FriendlyNameFailed[] =
    L"! Failed to get the friendly name of a device, hr = 0x%lx\n";

}  // namespace

PortableDeviceList::PortableDeviceList() { Load(); }

void PortableDeviceList::Load() {
  HRESULT result = CoCreateInstance(wpd::CLSID_PortableDeviceManager, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&FManager));
  if (FAILED(result) || !FManager) {
    DebugOut(Format(ManagerFailed, static_cast<unsigned long>(FAILED(result) ? result : E_UNEXPECTED)));
    return;
  }
  DWORD count = 0;
  result = FManager->GetDevices(nullptr, &count);
  if (FAILED(result)) {
    DebugOut(Format(CountFailed, static_cast<unsigned long>(result)));
    return;
  }
  DebugOut(Format(CountLine, static_cast<unsigned>(count)));
  if (count == 0) return;

  // The trailing () sets each pointer to null, so entries the manager does not fill are skipped
  // below.
  std::unique_ptr<PWSTR[]> ids(new (std::nothrow) PWSTR[count]());
  if (!ids) {
    DebugOut(std::wstring(ArrayFailed));
    return;
  }
  DWORD listed = count;
  result = FManager->GetDevices(ids.get(), &listed);
  if (FAILED(result)) {
    DebugOut(Format(ListFailed, static_cast<unsigned long>(result)));
    return;
  }
  // The set of devices can change between the two calls: if 2 were counted and 3 reported, only
  // the 2 that the array holds are read.
  listed = std::min(listed, count);
  for (DWORD i = 0; i < listed; ++i)
    if (ids[i]) FIds.emplace_back(ids[i]);
}

// The index must be below Count(), as Id() does not check it. The length includes the terminator:
// "Tab" is reported as 4, the string becomes 4 zero characters, and the cut at the first zero
// leaves 3. A length of zero gives an empty name without a line.
std::wstring PortableDeviceList::FriendlyName(std::size_t index) const {
  DWORD length = 0;
  HRESULT result = FManager->GetDeviceFriendlyName(Id(index), nullptr, &length);
  std::wstring name;
  if (SUCCEEDED(result) && length > 0) {
    name.assign(length, L'\0');
    result = FManager->GetDeviceFriendlyName(Id(index), name.data(), &length);
    name.resize(std::wcslen(name.c_str()));
  }
  if (FAILED(result)) {
    DebugOut(Format(FriendlyNameFailed, static_cast<unsigned long>(result)));
    name.clear();
  }
  return name;
}

}  // namespace k3307::devicelink
