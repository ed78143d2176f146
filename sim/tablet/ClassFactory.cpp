/*
 * Creates a COM object for each request, after the current settings have had their chance to make
 * the creation fail.
 */
#include "sim/tablet/ClassFactory.h"

namespace k3307::tablet {

ClassFactory::ClassFactory(const wchar_t* className, Creator creator)
    : FClassName(className), FCreator(creator) {}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  auto settings = Settings::Current();
  Injected injected = settings->Failure(std::wstring(FClassName) + L".Create");
  if (injected.Result != S_OK) return injected.Result;
  // Success without an object: `*out` is still the null set above.
  if (injected.NullObject) return S_OK;
  ComPtr<IUnknown> object = FCreator(settings);
  if (!object) return E_OUTOFMEMORY;
  // The local reference ends here, so a refused interface also destroys the object.
  return object->QueryInterface(iid, out);
}

HRESULT ClassFactory::LockServer(WINBOOL) { return S_OK; }

}  // namespace k3307::tablet
