#pragma once
#include <windows.h>
#include <unknwn.h>
#include <wrl/client.h>

#include <atomic>
#include <new>
#include <string>
#include <utility>

#include "common/AdoptedReference.h"

namespace k3307::tablet {

using Microsoft::WRL::ComPtr;

// Reference counting and interface lookup for the simulated tablet's COM objects. The
// first interface also answers for IUnknown.
template <typename First, typename... Rest>
class ComObject : public First, public Rest... {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == __uuidof(IUnknown)) {
      *out = static_cast<First*>(this);
    } else {
      HRESULT answer = Find<First, Rest...>(iid, out);
      if (answer != S_OK) return answer;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --FReferences;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

  // Further interfaces an object answers for (base interfaces, for example), or a
  // refusal of its own; E_NOINTERFACE by default.
  virtual HRESULT QueryOther(REFIID, void**) { return E_NOINTERFACE; }

 private:
  template <typename Interface, typename... More>
  HRESULT Find(REFIID iid, void** out) {
    if (iid == __uuidof(Interface)) {
      *out = static_cast<Interface*>(this);
      return S_OK;
    }
    if constexpr (sizeof...(More) > 0)
      return Find<More...>(iid, out);
    else
      return QueryOther(iid, out);
  }

  std::atomic<ULONG> FReferences{1};
};

// A new object with its one reference handed to the ComPtr; null when memory runs out.
template <typename T, typename... Arguments>
ComPtr<T> Make(Arguments&&... arguments) {
  return AdoptReference(new (std::nothrow) T(std::forward<Arguments>(arguments)...));
}

// Hands an object out through an interface pointer of the caller.
template <typename Interface, typename T>
HRESULT HandOut(const ComPtr<T>& object, Interface** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!object) return E_OUTOFMEMORY;
  *out = static_cast<Interface*>(object.Get());
  (*out)->AddRef();
  return S_OK;
}

// A copy of a string in the COM task allocator, as out-parameters are handed over.
LPWSTR TaskString(const std::wstring& text);

}  // namespace k3307::tablet
