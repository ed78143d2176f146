#pragma once
#include "effects/Filter.h"

namespace k3307 {

// Hands out filters for a radius. A caller takes a filter, applies it and gives it back;
// it never destroys one itself.
class FilterFactory {
 public:
  virtual ~FilterFactory() = default;
  virtual Filter* AcquireFilter(int radius) = 0;
  virtual void ReleaseFilter(Filter* filter) = 0;
};

}  // namespace k3307
