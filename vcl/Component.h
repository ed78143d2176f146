#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TComponent;

// Event handlers are method references: a callable bound to its object.
using TNotifyEvent = std::function<void(TComponent* sender)>;

// The root of owned objects: a component frees every component it owns, newest first,
// when it is freed itself.
class TComponent {
 public:
  explicit TComponent(TComponent* owner);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return FOwner; }
  const std::wstring& Name() const { return FName; }
  void SetName(const std::wstring& name) { FName = name; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int index) const { return FComponents[index]; }

 private:
  void Insert(TComponent* component);
  void Remove(TComponent* component);

  TComponent* FOwner = nullptr;
  std::wstring FName;
  std::vector<TComponent*> FComponents;
};

}  // namespace vcl
