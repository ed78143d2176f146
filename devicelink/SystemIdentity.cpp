/*
 * Asks WMI for the PC's product instances and passes their identifying number to the module state.
 * ReadSystemIdentity runs the whole sequence inside one ComThread::Run call: process security
 * first, then the connection, then the enumeration, because each step relies on the one before. A
 * step that fails ends the sequence early, and the state keeps the identity it had. Small owner
 * classes free the BSTR, VARIANT and SAFEARRAY values on early returns too.
 */
#include "devicelink/SystemIdentity.h"

#include <windows.h>
#include <wbemidl.h>
#include <wrl/client.h>

#include <cwchar>
#include <string>

#include "common/AdoptedReference.h"
#include "common/DebugOutput.h"
#include "devicelink/ComThread.h"

namespace k3307::devicelink {
namespace {

using Microsoft::WRL::ComPtr;

constexpr char OleFailed[] = "[TvCheck] Initialize OLE Fail !! (%x)";
constexpr char ConnectFailed[] = "ConnectServer Fail !!";
constexpr char EnumerateFailed[] = "[TvCheck] Enumerate Device %s Fail !!";

// The same class name twice: narrow for the debug text, wide for the WMI call. Change both
// together.
constexpr char ProductClass[] = "Win32_ComputerSystemProduct";
constexpr wchar_t ProductClassW[] = L"Win32_ComputerSystemProduct";
constexpr wchar_t Namespace[] = L"\\\\.\\root\\cimv2";
constexpr wchar_t RelativePath[] = L"__Relpath";
constexpr wchar_t IdentifyingNumber[] = L"IdentifyingNumber";
constexpr wchar_t NullText[] = L"NULL";

// Sizes the fetch array as well as the request, so Next cannot write past the array. There is one
// fetch, so instances beyond this number are not read.
constexpr ULONG MaxInstances = 99;
constexpr long FetchTimeoutMs = 2000;

class Bstr {
 public:
  explicit Bstr(const wchar_t* text) : FText(SysAllocString(text)) {}
  ~Bstr() { SysFreeString(FText); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  operator BSTR() const { return FText; }

 private:
  BSTR FText;
};

class Variant {
 public:
  Variant() { VariantInit(&FValue); }
  ~Variant() { VariantClear(&FValue); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  // Lets the wrapper stand as an out parameter. The old content is not cleared first, so pass it
  // only while it is still empty.
  VARIANT* operator&() { return &FValue; }
  const VARIANT& Get() const { return FValue; }

 private:
  VARIANT FValue;
};

class SafeArray {
 public:
  ~SafeArray() {
    if (FArray) SafeArrayDestroy(FArray);
  }
  SAFEARRAY** operator&() { return &FArray; }
  SAFEARRAY* Get() const { return FArray; }

 private:
  SAFEARRAY* FArray = nullptr;
};

// A string value unchanged, a null value as "NULL", anything else as the platform turns it
// into text; false when it cannot.
bool ValueAsText(const VARIANT& value, std::wstring& text) {
  if (value.vt == VT_NULL) {
    text = NullText;
    return true;
  }
  if (value.vt == VT_BSTR) {
    // The length comes from the BSTR itself, so embedded null characters survive. A null BSTR is a
    // valid empty string.
    text = value.bstrVal ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) : L"";
    return true;
  }
  Variant converted;
  if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, VT_BSTR))) return false;
  text = converted.Get().bstrVal ? converted.Get().bstrVal : L"";
  return true;
}

// The object at an instance's relative path. Wine's WMI resolves only paths with a single
// key, and this class has three, so where the lookup fails the enumerated instance (the
// same object) is read instead.
ComPtr<IWbemClassObject> ObjectAtRelativePath(IWbemServices* services, IWbemClassObject* instance) {
  Variant path;
  ComPtr<IWbemClassObject> object;
  if (SUCCEEDED(instance->Get(RelativePath, 0, &path, nullptr, nullptr)) &&
      path.Get().vt == VT_BSTR &&
      SUCCEEDED(services->GetObject(path.Get().bstrVal, 0, nullptr, &object, nullptr)) && object)
    return object;
  // The ComPtr built from the raw pointer adds its own reference, so the caller's reference stays
  // its own.
  return instance;
}

void ReadIdentifyingNumber(IWbemClassObject* object, ModuleState& state) {
  SafeArray names;
  if (FAILED(object->GetNames(nullptr, WBEM_FLAG_NONSYSTEM_ONLY, nullptr, &names)) || !names.Get())
    return;
  // These start values describe an empty range: if the bounds cannot be read, the loop does not
  // run.
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(names.Get(), 1, &lower);
  SafeArrayGetUBound(names.Get(), 1, &upper);
  for (LONG index = lower; index <= upper; ++index) {
    BSTR name = nullptr;
    // SafeArrayGetElement hands out a copy of the string, which is why each pass ends with
    // SysFreeString.
    if (FAILED(SafeArrayGetElement(names.Get(), &index, &name))) continue;
    Variant value;
    HRESULT read = object->Get(name, 0, &value, nullptr, nullptr);
    std::wstring text;
    if (SUCCEEDED(read) && std::wcscmp(name, IdentifyingNumber) == 0 && ValueAsText(value.Get(), text))
      state.SetIdentity(text);
    SysFreeString(name);
  }
}

// COM accepts these settings once per process. RPC_E_TOO_LATE means they were already fixed, and
// the flag set here makes ReadSystemIdentity put the same levels on the WMI proxy instead.
void SetProcessSecurity(ModuleState& state) {
  HRESULT result = CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT_PRIVACY,
                                        RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_SECURE_REFS,
                                        nullptr);
  if (result == RPC_E_TOO_LATE) state.MarkSecurityAlreadyFixed();
}

ComPtr<IWbemServices> ConnectToWmi() {
  ComPtr<IWbemLocator> locator;
  ComPtr<IWbemServices> services;
  Bstr path(Namespace);
  if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&locator))) ||
      FAILED(locator->ConnectServer(path, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services))) {
    DebugOut(std::string(ConnectFailed));
    return nullptr;
  }
  return services;
}

void ReadProducts(IWbemServices* services, ModuleState& state) {
  ComPtr<IEnumWbemClassObject> products;
  Bstr productClass(ProductClassW);
  if (FAILED(services->CreateInstanceEnum(productClass, 0, nullptr, &products))) {
    DebugOut(Format(EnumerateFailed, ProductClass));
    return;
  }
  IWbemClassObject* fetched[MaxInstances] = {};
  ULONG count = 0;
  // The loop goes by count alone: a timeout or a short listing gives fewer instances, and 0 gives
  // none.
  products->Next(FetchTimeoutMs, MaxInstances, fetched, &count);
  for (ULONG i = 0; i < count && i < MaxInstances; ++i) {
    // Next passes one reference per filled slot to the caller; the ComPtr takes it over and
    // releases it at the end of the pass.
    ComPtr<IWbemClassObject> instance = AdoptReference(fetched[i]);
    ReadIdentifyingNumber(ObjectAtRelativePath(services, instance.Get()).Get(), state);
  }
}

}  // namespace

bool ReadSystemIdentity(ModuleState& state) {
  bool started = false;
  ComThread::Run([&](HRESULT joined) {
    // Success codes other than S_OK, such as S_FALSE, also stop here, before any WMI call.
    if (joined != S_OK) {
      DebugOut(Format(OleFailed, static_cast<unsigned>(joined)));
      return;
    }
    started = true;
    SetProcessSecurity(state);
    ComPtr<IWbemServices> services = ConnectToWmi();
    if (!services) return;
    if (state.SecurityAlreadyFixed())
      CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                        RPC_C_AUTHN_LEVEL_PKT_PRIVACY, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
    ReadProducts(services.Get(), state);
  });
  return started;
}

}  // namespace k3307::devicelink
