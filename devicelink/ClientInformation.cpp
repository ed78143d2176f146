/*
 * Describes this client to the portable devices and opens them with that description. The
 * constructor fills one values object with name, version and security quality of service, and
 * OpenDevice passes that same object to every open it makes. When a device refuses access,
 * OpenDevice changes the object in place and opens again, so the read-only request lasts as long
 * as the object does. Failures go to the debug output through Report.
 */
#include "devicelink/ClientInformation.h"

#include "common/DebugOutput.h"

namespace k3307::devicelink {
namespace {

constexpr wchar_t ClientName[] = L"TAVI PC";
constexpr DWORD ClientMajorVersion = 1;
constexpr DWORD ClientMinorVersion = 0;
constexpr DWORD ClientRevision = 0;
// Impersonation, so the driver acts with the user's rights.
constexpr DWORD ClientQualityOfService = 0x20000;

constexpr wchar_t ValuesCreateFailed[] =
    L"! Failed to CoCreateInstance CLSID_PortableDeviceValues, hr = 0x%lx\n";
constexpr wchar_t NameFailed[] = L"! Failed to set WPD_CLIENT_NAME, hr = 0x%lx\n";
constexpr wchar_t MajorFailed[] = L"! Failed to set WPD_CLIENT_MAJOR_VERSION, hr = 0x%lx\n";
constexpr wchar_t MinorFailed[] = L"! Failed to set WPD_CLIENT_MINOR_VERSION, hr = 0x%lx\n";
constexpr wchar_t RevisionFailed[] = L"! Failed to set WPD_CLIENT_REVISION, hr = 0x%lx\n";
constexpr wchar_t QualityFailed[] =
    L"! Failed to set WPD_CLIENT_SECURITY_QUALITY_OF_SERVICE, hr = 0x%lx\n";
constexpr wchar_t ReadWriteRefused[] =
    L"Failed to Open the device for Read Write access, will open it for Read-only access instead\n";
constexpr wchar_t OpenFailed[] = L"! Failed to Open the device, hr = 0x%lx\n";

// Silent on success, so a call can be wrapped without testing it first. The line must hold one
// conversion that takes an unsigned long.
void Report(HRESULT result, const wchar_t* line) {
  if (FAILED(result)) DebugOut(Format(line, static_cast<unsigned long>(result)));
}

}  // namespace

ClientInformation::ClientInformation() {
  HRESULT created = CoCreateInstance(wpd::CLSID_PortableDeviceValues, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_PPV_ARGS(&FValues));
  if (FAILED(created) || !FValues) {
    Report(FAILED(created) ? created : E_UNEXPECTED, ValuesCreateFailed);
    // The pointer stays empty from here on: Get returns null and AskForReadOnly does nothing.
    FValues.Reset();
    return;
  }
  Report(FValues->SetStringValue(wpd::WPD_CLIENT_NAME, ClientName), NameFailed);
  Report(FValues->SetUnsignedIntegerValue(wpd::WPD_CLIENT_MAJOR_VERSION, ClientMajorVersion),
         MajorFailed);
  Report(FValues->SetUnsignedIntegerValue(wpd::WPD_CLIENT_MINOR_VERSION, ClientMinorVersion),
         MinorFailed);
  Report(FValues->SetUnsignedIntegerValue(wpd::WPD_CLIENT_REVISION, ClientRevision), RevisionFailed);
  Report(FValues->SetUnsignedIntegerValue(wpd::WPD_CLIENT_SECURITY_QUALITY_OF_SERVICE,
                                          ClientQualityOfService),
         QualityFailed);
}

void ClientInformation::AskForReadOnly() {
  if (FValues) FValues->SetUnsignedIntegerValue(wpd::WPD_CLIENT_DESIRED_ACCESS, GENERIC_READ);
}

HRESULT OpenDevice(IPortableDevice* device, const wchar_t* id, ClientInformation& client) {
  HRESULT opened = device->Open(id, client.Get());
  // Only this code leads to a second try. After another failure, such as a device that is gone,
  // asking for less access would not help.
  if (opened == E_ACCESSDENIED) {
    DebugOut(std::wstring(ReadWriteRefused));
    client.AskForReadOnly();
    // The second result replaces the first, so a refusal followed by a successful read-only open
    // counts as success.
    opened = device->Open(id, client.Get());
  }
  Report(opened, OpenFailed);
  return opened;
}

}  // namespace k3307::devicelink
