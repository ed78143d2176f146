#pragma once
#include <functional>
#include <string>
#include <vector>

#include "vcl/Persistent.h"

namespace vcl {

class TComponent;

// Event handlers are method references: a callable bound to its object.
using TNotifyEvent = std::function<void(TComponent* sender)>;

// What a component is going through, as flags.
using TComponentState = unsigned;
inline constexpr TComponentState csLoading = 0x01;    // its properties are being set up
inline constexpr TComponentState csDesigning = 0x02;  // shown in a designer, not running

// The root of owned objects: a component frees every component it owns, newest first,
// when it is freed itself.
class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  const std::wstring& Name() const { return FName; }
  void SetName(const std::wstring& name) { FName = name; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents[index]; }

  TComponentState ComponentState() const { return FComponentState; }
  // Between Loading and Loaded the component is csLoading: changes that would repaint
  // wait until the properties are all set.
  void Loading() { FComponentState |= csLoading; }
  virtual void Loaded() { FComponentState &= ~csLoading; }

  const wchar_t* ClassName() const override { return L"TComponent"; }

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);

  TComponent* FOwner = nullptr;
  std::wstring FName;
  std::vector<TComponent*> FComponents;
  TComponentState FComponentState = 0;
};

}  // namespace vcl
