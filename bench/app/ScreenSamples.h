#pragma once
#include <windows.h>

#include <vector>

namespace k3307::bench {

// A grid of points over the wizard's 1920 x 1080 area, read off the screen: a window counts
// as painted when every point shows what it shows once the window has settled.
class ScreenSamples {
 public:
  ScreenSamples();
  ~ScreenSamples();
  ScreenSamples(const ScreenSamples&) = delete;
  ScreenSamples& operator=(const ScreenSamples&) = delete;

  std::vector<COLORREF> Read() const;

 private:
  HDC FScreen;
  std::vector<POINT> FPoints;
};

}  // namespace k3307::bench
