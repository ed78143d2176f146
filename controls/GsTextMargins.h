/*
 * Holds a caption's margins as plain integers with one change handler for all of them. The setters
 * and Assign end in that handler, which gets the margins object as its sender.
 */
#pragma once
#include "vcl/Persistent.h"

namespace k3307 {

// The caption's distance from each edge of a button. Every write notifies, changed or not.
class GsTextMargins : public vcl::TPersistent {
 public:
  explicit GsTextMargins(vcl::TChangeEvent onChange = {}) : FOnChange(std::move(onChange)) {}

  int Left() const { return FLeft; }
  int Right() const { return FRight; }
  int Top() const { return FTop; }
  int Bottom() const { return FBottom; }
  void SetLeft(int value);
  void SetRight(int value);
  void SetTop(int value);
  void SetBottom(int value);

  vcl::TChangeEvent OnChange() const { return FOnChange; }
  // Replacing the handler raises no notice; an empty one turns notices off.
  void SetOnChange(vcl::TChangeEvent onChange) { FOnChange = std::move(onChange); }

  const wchar_t* ClassName() const override { return L"GsTextMargins"; }

 protected:
  void AssignTo(vcl::TPersistent& destination) const override;

 private:
  void Changed();

  // Values are kept as given, with no range check.
  int FLeft = 0;
  int FRight = 0;
  int FTop = 0;
  int FBottom = 0;
  vcl::TChangeEvent FOnChange;
};

}  // namespace k3307
