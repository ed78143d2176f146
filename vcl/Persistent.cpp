/*
 * By default a copy fails through the destination's AssignError, so assigning a font to a picture
 * reads "Cannot assign a TFont to a TPicture."
 */
#include "vcl/Persistent.h"

#include <string>

namespace vcl {

void TPersistent::Assign(const TPersistent* source) {
  // AssignError throws, so a null source never reaches the call below.
  if (!source) AssignError(source);
  source->AssignTo(*this);
}

void TPersistent::AssignTo(TPersistent& destination) const { destination.AssignError(this); }

void TPersistent::AssignError(const TPersistent* source) const {
  std::wstring from = source ? source->ClassName() : L"nil";
  throw EConvertError(L"Cannot assign a " + from + L" to a " + ClassName() + L".");
}

}  // namespace vcl
