/*
 * Opens and closes a simulated device and gives access to its contents. Open looks the device up
 * in the settings, weighs the requested access against the device and creates a session; the calls
 * for contents and for the device id need that session and otherwise report that the device is not
 * open. Each content request loads a fresh object table, while the session is shared with whatever
 * was handed out.
 */
#include "sim/tablet/Device.h"

#include <objbase.h>

#include "common/DebugOutput.h"
#include "sim/tablet/DeviceCalls.h"
#include "sim/tablet/Content.h"
#include "sim/tablet/Journal.h"
#include "sim/tablet/Values.h"

namespace k3307::tablet {
namespace {

// A client that does not say what it wants asks for reading and writing.
constexpr ULONG DefaultAccess = GENERIC_READ | GENERIC_WRITE;

// The result of the query is ignored on purpose: a key that is missing leaves the preset fallback
// in place.
ULONG NumberOf(IPortableDeviceValues* values, const PROPERTYKEY& key, ULONG fallback) {
  ULONG number = fallback;
  values->GetUnsignedIntegerValue(key, &number);
  return number;
}

std::wstring DescribeClient(IPortableDeviceValues* client, ULONG access) {
  return Format(L"client='%ls' version=%lu.%lu.%lu qos=0x%lx access=0x%08lx",
                StringOf(client, wpd::WPD_CLIENT_NAME, L"-").c_str(),
                NumberOf(client, wpd::WPD_CLIENT_MAJOR_VERSION, 0),
                NumberOf(client, wpd::WPD_CLIENT_MINOR_VERSION, 0),
                NumberOf(client, wpd::WPD_CLIENT_REVISION, 0),
                NumberOf(client, wpd::WPD_CLIENT_SECURITY_QUALITY_OF_SERVICE, 0), access);
}

// The COM apartment of the calling thread: a client that runs its device calls in a
// single-threaded apartment lets that apartment's message loop run while it waits.
const wchar_t* CallersApartment() {
  APTTYPE type;
  APTTYPEQUALIFIER qualifier;
  // The query fails on a thread that has not initialised COM, which the journal then shows as
  // "none".
  if (FAILED(CoGetApartmentType(&type, &qualifier))) return L"none";
  switch (type) {
    case APTTYPE_STA:
    case APTTYPE_MAINSTA: return L"STA";
    case APTTYPE_MTA: return L"MTA";
    case APTTYPE_NA: return L"NA";
    default: return L"other";
  }
}

}  // namespace

Device::Device(std::shared_ptr<Settings> settings) : FSettings(std::move(settings)) {}

HRESULT Device::Open(LPCWSTR id, IPortableDeviceValues* client) {
  // A second Open needs a Close in between; a failed Open leaves no session and may simply be
  // repeated.
  if (FSession) return HRESULT_FROM_WIN32(ERROR_ALREADY_INITIALIZED);
  if (!id || !client) return E_POINTER;
  // Counted before the lookup, so an attempt on an unknown id counts too.
  CountDeviceCall();
  const DeviceSettings* device = FSettings->Device(id);
  if (!device) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

  ULONG access = NumberOf(client, wpd::WPD_CLIENT_DESIRED_ACCESS, DefaultAccess);
  HRESULT result = FSettings->Failure(L"Device.Open", L"", device).Result;
  // An injected failure takes precedence over the access check. A client that names no access gets
  // the default with writing in it, so on a read-only device it is refused; it must ask for
  // GENERIC_READ alone.
  if (result == S_OK && device->ReadOnly && (access & GENERIC_WRITE)) result = E_ACCESSDENIED;
  // Journaled before the early return so that refused attempts are recorded as well.
  Journal(*FSettings, Format(L"open %ls %ls -> 0x%08lx apartment=%ls", id, DescribeClient(client, access).c_str(),
                             static_cast<unsigned long>(result), CallersApartment()));
  if (FAILED(result)) return result;

  // The write permission is settled here once; Content and its streams consult the session, not
  // the client's values.
  FSession = std::make_shared<Session>(Session{FSettings, *device, (access & GENERIC_WRITE) != 0});
  return S_OK;
}

HRESULT Device::Content(IPortableDeviceContent** content) {
  if (!content) return E_POINTER;
  *content = nullptr;
  if (!FSession) return wpd::E_WPD_DEVICE_NOT_OPEN;
  Injected injected = FSession->Failure(L"Device.Content");
  if (injected.Result != S_OK) return injected.Result;
  if (injected.NullObject) return S_OK;
  auto table = std::make_shared<ObjectTable>(FSession->Device);
  // Loading comes before the hand-out, so a client never gets a content object whose table failed
  // to load.
  HRESULT loaded = table->Load();
  if (FAILED(loaded)) return loaded;
  return HandOut(Make<tablet::Content>(FSession, table), content);
}

HRESULT Device::Close() {
  // Drops only this object's share: content objects and streams handed out earlier hold the
  // session themselves. Closing a device that is not open also succeeds.
  FSession.reset();
  return S_OK;
}

HRESULT Device::GetPnPDeviceID(LPWSTR* id) {
  if (!id) return E_POINTER;
  *id = nullptr;
  // The id comes from the session, so it is available only between Open and Close.
  if (!FSession) return wpd::E_WPD_DEVICE_NOT_OPEN;
  *id = TaskString(FSession->Device.Id);
  return *id ? S_OK : E_OUTOFMEMORY;
}

HRESULT Device::Cancel() { return S_OK; }
HRESULT Device::SendCommand(DWORD, IPortableDeviceValues*, IPortableDeviceValues**) { return E_NOTIMPL; }
HRESULT Device::Capabilities(IPortableDeviceCapabilities**) { return E_NOTIMPL; }
HRESULT Device::Advise(DWORD, IPortableDeviceEventCallback*, IPortableDeviceValues*, LPWSTR*) {
  return E_NOTIMPL;
}
HRESULT Device::Unadvise(LPCWSTR) { return E_NOTIMPL; }

}  // namespace k3307::tablet
