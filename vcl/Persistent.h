#pragma once
#include <functional>

#include "vcl/Exceptions.h"

namespace vcl {

class TPersistent;

// The change notice of property objects (fonts, brushes, bitmaps, a control's property
// sets): a method reference told which object changed.
using TChangeEvent = std::function<void(TPersistent* sender)>;

// An Assign between two objects that cannot copy each other.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// The root of objects that copy themselves with Assign. Assign asks the source to copy
// itself into the destination (AssignTo), so a class can be copied into classes that do
// not know it; classes that know their sources override Assign instead.
class TPersistent {
 public:
  virtual ~TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;

  virtual void Assign(const TPersistent* source);
  void Assign(const TPersistent& source) { Assign(&source); }

  // The class's name as the framework reports it in its error messages.
  virtual const wchar_t* ClassName() const { return L"TPersistent"; }

 protected:
  TPersistent() = default;
  virtual void AssignTo(TPersistent& destination) const;
  // The error both directions end in when no class knows how to copy.
  [[noreturn]] void AssignError(const TPersistent* source) const;
};

}  // namespace vcl
