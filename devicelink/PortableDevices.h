/*
 * Gives callers the device interfaces and the constants that go with them. Under mingw-w64 the
 * interfaces are declared here by hand; otherwise the platform's own headers supply them, while
 * the k3307::wpd constants are declared in both cases. Callers create objects from a class
 * identifier, get the content from a device, then properties, enumerators or data streams from the
 * content, and name object fields by property key.
 */
#pragma once
// The Windows Portable Devices interfaces, class identifiers and property keys that the
// transfer to the tablet uses (and that the simulated tablet implements). mingw-w64 ships
// only the value and collection types (portabledevicetypes.h); the rest is declared here
// from the platform's public reference, methods in their vtable order.
#include <windows.h>
#include <objidl.h>
#include <portabledevicetypes.h>
#include <propkeydef.h>

#ifdef __MINGW64_VERSION_MAJOR

// These appear in the signatures below only as pointers, so a forward declaration is enough;
// calling a method on one would need its full definition.
interface IPortableDeviceCapabilities;
interface IPortableDeviceEventCallback;
interface IPortableDeviceResources;

// Calls go through the vtable by position, so methods that nobody calls must stay. IUnknown takes
// slots 0 to 2, which puts GetDevices at 3, RefreshDeviceList at 4 and GetDeviceFriendlyName at 5;
// without RefreshDeviceList, a request for a friendly name would run the platform's refresh
// instead. The same holds for each interface below.
MIDL_INTERFACE("a1567595-4c2f-4574-a6fa-ecef917b9a40")
IPortableDeviceManager : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetDevices(LPWSTR* pPnPDeviceIDs, DWORD* pcPnPDeviceIDs) = 0;
  virtual HRESULT STDMETHODCALLTYPE RefreshDeviceList() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeviceFriendlyName(LPCWSTR pszPnPDeviceID,
                                                          WCHAR* pDeviceFriendlyName,
                                                          DWORD* pcchDeviceFriendlyName) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeviceDescription(LPCWSTR pszPnPDeviceID,
                                                         WCHAR* pDeviceDescription,
                                                         DWORD* pcchDeviceDescription) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeviceManufacturer(LPCWSTR pszPnPDeviceID,
                                                          WCHAR* pDeviceManufacturer,
                                                          DWORD* pcchDeviceManufacturer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetDeviceProperty(LPCWSTR pszPnPDeviceID,
                                                      LPCWSTR pszDevicePropertyName, BYTE* pData,
                                                      DWORD* pcbData, DWORD* pdwType) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPrivateDevices(LPWSTR* pPnPDeviceIDs,
                                                      DWORD* pcPnPDeviceIDs) = 0;
};
// mingw-w64 answers __uuidof through this declaration, and IID_PPV_ARGS relies on it when
// PortableDeviceList creates the manager. The values must repeat the identifier in MIDL_INTERFACE
// above. The last two groups of that text become eight single bytes: a6fa-ecef917b9a40 is written
// 0xa6, 0xfa, 0xec and so on.
__CRT_UUID_DECL(IPortableDeviceManager, 0xa1567595, 0x4c2f, 0x4574, 0xa6, 0xfa, 0xec, 0xef, 0x91,
                0x7b, 0x9a, 0x40)

MIDL_INTERFACE("10ece955-cf41-4728-bfa0-41eedf1bbf19")
IEnumPortableDeviceObjectIDs : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Next(ULONG cObjects, LPWSTR* pObjIDs, ULONG* pcFetched) = 0;
  virtual HRESULT STDMETHODCALLTYPE Skip(ULONG cObjects) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(IEnumPortableDeviceObjectIDs** ppEnum) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
};
// The enumerator's Next hands out strings that the caller must free with CoTaskMemFree, which is
// why ObjectTreeSearch gives each one an owner.
__CRT_UUID_DECL(IEnumPortableDeviceObjectIDs, 0x10ece955, 0xcf41, 0x4728, 0xbf, 0xa0, 0x41, 0xee,
                0xdf, 0x1b, 0xbf, 0x19)

MIDL_INTERFACE("7f6d695c-03df-4439-a809-59266beee3a6")
IPortableDeviceProperties : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSupportedProperties(LPCWSTR pszObjectID,
                                                           IPortableDeviceKeyCollection** ppKeys) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPropertyAttributes(LPCWSTR pszObjectID, REFPROPERTYKEY Key,
                                                          IPortableDeviceValues** ppAttributes) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetValues(LPCWSTR pszObjectID, IPortableDeviceKeyCollection* pKeys,
                                              IPortableDeviceValues** ppValues) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetValues(LPCWSTR pszObjectID, IPortableDeviceValues* pValues,
                                              IPortableDeviceValues** ppResults) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete(LPCWSTR pszObjectID, IPortableDeviceKeyCollection* pKeys) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
};
// SetValues above can return S_FALSE and report refused properties in ppResults, so a caller that
// tests only SUCCEEDED takes a refusal for success.
__CRT_UUID_DECL(IPortableDeviceProperties, 0x7f6d695c, 0x03df, 0x4439, 0xa8, 0x09, 0x59, 0x26, 0x6b,
                0xee, 0xe3, 0xa6)

MIDL_INTERFACE("6a96ed84-7c73-4480-9938-bf5af477d426")
IPortableDeviceContent : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE EnumObjects(DWORD dwFlags, LPCWSTR pszParentObjectID,
                                                IPortableDeviceValues* pFilter,
                                                IEnumPortableDeviceObjectIDs** ppEnum) = 0;
  virtual HRESULT STDMETHODCALLTYPE Properties(IPortableDeviceProperties** ppProperties) = 0;
  virtual HRESULT STDMETHODCALLTYPE Transfer(IPortableDeviceResources** ppResources) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateObjectWithPropertiesOnly(IPortableDeviceValues* pValues,
                                                                   LPWSTR* ppszObjectID) = 0;
  virtual HRESULT STDMETHODCALLTYPE CreateObjectWithPropertiesAndData(
      IPortableDeviceValues* pValues, IStream** ppData, DWORD* pdwOptimalWriteBufferSize,
      LPWSTR* ppszCookie) = 0;
  virtual HRESULT STDMETHODCALLTYPE Delete(DWORD dwOptions,
                                           IPortableDevicePropVariantCollection* pObjectIDs,
                                           IPortableDevicePropVariantCollection** ppResults) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetObjectIDsFromPersistentUniqueIDs(
      IPortableDevicePropVariantCollection* pPersistentUniqueIDs,
      IPortableDevicePropVariantCollection** ppObjectIDs) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
  virtual HRESULT STDMETHODCALLTYPE Move(IPortableDevicePropVariantCollection* pObjectIDs,
                                         LPCWSTR pszDestinationFolderObjectID,
                                         IPortableDevicePropVariantCollection** ppResults) = 0;
  virtual HRESULT STDMETHODCALLTYPE Copy(IPortableDevicePropVariantCollection* pObjectIDs,
                                         LPCWSTR pszDestinationFolderObjectID,
                                         IPortableDevicePropVariantCollection** ppResults) = 0;
};
// Delete is at slot 8 above: three slots from IUnknown, then EnumObjects at 3 up to
// CreateObjectWithPropertiesAndData at 7. Its ppResults may be null, which is what DeleteObject
// passes.
__CRT_UUID_DECL(IPortableDeviceContent, 0x6a96ed84, 0x7c73, 0x4480, 0x99, 0x38, 0xbf, 0x5a, 0xf4,
                0x77, 0xd4, 0x26)

MIDL_INTERFACE("625e2df8-6392-4cf0-9ad1-3cfa5f17775c")
IPortableDevice : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Open(LPCWSTR pszPnPDeviceID, IPortableDeviceValues* pClientInfo) = 0;
  virtual HRESULT STDMETHODCALLTYPE SendCommand(DWORD dwFlags, IPortableDeviceValues* pParameters,
                                                IPortableDeviceValues** ppResults) = 0;
  virtual HRESULT STDMETHODCALLTYPE Content(IPortableDeviceContent** ppContent) = 0;
  virtual HRESULT STDMETHODCALLTYPE Capabilities(IPortableDeviceCapabilities** ppCapabilities) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
  virtual HRESULT STDMETHODCALLTYPE Advise(DWORD dwFlags, IPortableDeviceEventCallback* pCallback,
                                           IPortableDeviceValues* pParameters, LPWSTR* ppszCookie) = 0;
  virtual HRESULT STDMETHODCALLTYPE Unadvise(LPCWSTR pszCookie) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPnPDeviceID(LPWSTR* ppszPnPDeviceID) = 0;
};
__CRT_UUID_DECL(IPortableDevice, 0x625e2df8, 0x6392, 0x4cf0, 0x9a, 0xd1, 0x3c, 0xfa, 0x5f, 0x17,
                0x77, 0x5c)

MIDL_INTERFACE("88e04db3-1012-4d64-9996-f703a950d3f4")
IPortableDeviceDataStream : public IStream {
  virtual HRESULT STDMETHODCALLTYPE GetObjectID(LPWSTR* ppszObjectID) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
};
// CreateObjectWithPropertiesAndData returns a plain IStream, so QueryInterface needs this
// identifier to reach GetObjectID. That method is at slot 14, after 3 of IUnknown, 2 of
// ISequentialStream and 9 of IStream.
__CRT_UUID_DECL(IPortableDeviceDataStream, 0x88e04db3, 0x1012, 0x4d64, 0x99, 0x96, 0xf7, 0x03,
                0xa9, 0x50, 0xd3, 0xf4)

#else
#include <PortableDevice.h>
#include <PortableDeviceApi.h>
#endif

namespace k3307::wpd {

// Class identifiers for CoCreateInstance. As inline constexpr they have one definition however
// many sources include the header, with no GUID library to link for them. The platform fixes the
// values; with a changed digit the class is not found.
inline constexpr CLSID CLSID_PortableDeviceManager = {
    0x0af10cec, 0x2ecd, 0x4b92, {0x95, 0x81, 0x34, 0xf6, 0xae, 0x06, 0x37, 0xf3}};
// Creates a device object with the free-threaded marshaler, so its pointers can be used from
// another apartment without a proxy.
inline constexpr CLSID CLSID_PortableDeviceFTM = {
    0xf7c0039a, 0x4762, 0x488a, {0xb4, 0xb3, 0x76, 0x0e, 0xf9, 0xa1, 0xba, 0x9b}};
// A set of property keys with typed values; the rename fills one with the new file name for
// SetValues.
inline constexpr CLSID CLSID_PortableDeviceValues = {
    0x0c15d503, 0xd017, 0x47ce, {0x90, 0x16, 0x7b, 0x3f, 0x97, 0x87, 0x21, 0xcc}};
inline constexpr CLSID CLSID_PortableDeviceKeyCollection = {
    0xde2d022d, 0x2480, 0x43be, {0x97, 0xf0, 0xd1, 0xfa, 0x2c, 0xf9, 0x8f, 0x4f}};
// The list of identifiers that Delete takes, needed even for a single object.
inline constexpr CLSID CLSID_PortableDevicePropVariantCollection = {
    0x08a99e2f, 0x6d6d, 0x4b80, {0xad, 0x5a, 0xba, 0xf2, 0xbc, 0xbe, 0x4c, 0xb9}};

// A property key is a set identifier plus a number within that set. This set describes objects,
// the next one the client that opens a device, so the same number can occur in both.
inline constexpr GUID WPD_OBJECT_PROPERTIES_V1 = {
    0xef6b490d, 0x5cd8, 0x437a, {0xaf, 0xfc, 0xda, 0x8b, 0x60, 0xee, 0x4a, 0x3c}};
inline constexpr GUID WPD_CLIENT_INFORMATION_PROPERTIES_V1 = {
    0x204d9f0c, 0x2292, 0x4080, {0x9f, 0x42, 0x40, 0x66, 0x4e, 0x70, 0xf8, 0x59}};

// The numbers are the platform's and not consecutive, so a new key needs its defined number, not
// the next free one. ObjectTreeSearch compares this property with the wanted parent's identifier.
inline constexpr PROPERTYKEY WPD_OBJECT_PARENT_ID = {WPD_OBJECT_PROPERTIES_V1, 3};
// Not the file name: RenameObject writes WPD_OBJECT_ORIGINAL_FILE_NAME and does not set this key.
inline constexpr PROPERTYKEY WPD_OBJECT_NAME = {WPD_OBJECT_PROPERTIES_V1, 4};
inline constexpr PROPERTYKEY WPD_OBJECT_SIZE = {WPD_OBJECT_PROPERTIES_V1, 11};
// The search compares this name exactly, including case, and the rename replaces it.
inline constexpr PROPERTYKEY WPD_OBJECT_ORIGINAL_FILE_NAME = {WPD_OBJECT_PROPERTIES_V1, 12};

// Client keys go into the values given to Open as pClientInfo, where the program introduces
// itself.
inline constexpr PROPERTYKEY WPD_CLIENT_NAME = {WPD_CLIENT_INFORMATION_PROPERTIES_V1, 2};
inline constexpr PROPERTYKEY WPD_CLIENT_MAJOR_VERSION = {WPD_CLIENT_INFORMATION_PROPERTIES_V1, 3};
inline constexpr PROPERTYKEY WPD_CLIENT_MINOR_VERSION = {WPD_CLIENT_INFORMATION_PROPERTIES_V1, 4};
inline constexpr PROPERTYKEY WPD_CLIENT_REVISION = {WPD_CLIENT_INFORMATION_PROPERTIES_V1, 5};
// Takes a value such as SECURITY_IMPERSONATION, which limits how far the driver may act as the
// caller.
inline constexpr PROPERTYKEY WPD_CLIENT_SECURITY_QUALITY_OF_SERVICE = {
    WPD_CLIENT_INFORMATION_PROPERTIES_V1, 8};
// Takes access rights such as GENERIC_READ and GENERIC_WRITE; sending, renaming and deleting need
// write access.
inline constexpr PROPERTYKEY WPD_CLIENT_DESIRED_ACCESS = {WPD_CLIENT_INFORMATION_PROPERTIES_V1, 9};

// The root object of every portable device.
inline constexpr wchar_t WPD_DEVICE_OBJECT_ID[] = L"DEVICE";

// The delete option of the transfer: objects only, never a folder's contents.
inline constexpr DWORD PORTABLE_DEVICE_DELETE_NO_RECURSION = 0;

// The result a device gives for a call that needs an open device (facility 42, code 2).
inline constexpr HRESULT E_WPD_DEVICE_NOT_OPEN = static_cast<HRESULT>(0x802A0002);

// Both parts must agree: WPD_OBJECT_NAME and WPD_CLIENT_MINOR_VERSION share the number 4 and
// differ only in their set. Unequal numbers settle it without the GUID comparison.
inline bool SameKey(const PROPERTYKEY& a, const PROPERTYKEY& b) {
  return a.pid == b.pid && IsEqualGUID(a.fmtid, b.fmtid);
}

}  // namespace k3307::wpd
