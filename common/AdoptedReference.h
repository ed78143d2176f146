#pragma once
#include <wrl/client.h>

namespace k3307 {

// A holder that takes over the one reference an interface pointer arrives with (a new
// object, an out-parameter filled by the platform). mingw-w64's ComPtr::Attach adds a
// reference of its own, unlike Microsoft's, so Attach would leave every such object
// alive for ever.
template <typename T>
Microsoft::WRL::ComPtr<T> AdoptReference(T* object) {
  Microsoft::WRL::ComPtr<T> owner;
  *owner.GetAddressOf() = object;
  return owner;
}

}  // namespace k3307
