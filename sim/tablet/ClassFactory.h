#pragma once
#include <memory>

#include "sim/tablet/ComObject.h"
#include "sim/tablet/Settings.h"

namespace k3307::tablet {

// Makes the objects of one of the platform's classes. The settings are read afresh for
// every object, and the creation itself can be made to fail ("<Class>.Create").
class ClassFactory : public ComObject<IClassFactory> {
 public:
  using Creator = ComPtr<IUnknown> (*)(std::shared_ptr<Settings> settings);

  ClassFactory(const wchar_t* className, Creator creator);

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
  HRESULT STDMETHODCALLTYPE LockServer(WINBOOL lock) override;

 private:
  const wchar_t* FClassName;
  Creator FCreator;
};

}  // namespace k3307::tablet
