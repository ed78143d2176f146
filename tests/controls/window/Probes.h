#pragma once
#include <string>
#include <vector>

#include "controls/GsButton.h"
#include "controls/GsRadioButton.h"
#include "vcl/Bitmap.h"

namespace k3307::test {

using EventLog = std::vector<std::string>;

// A skinned button that writes down every paint ("paint <state>") and the canvas font
// colour each caption was drawn with, and can paint into a bitmap of the test's.
template <typename Button>
class Probe : public Button {
 public:
  Probe(vcl::TComponent* owner, EventLog& log) : Button(owner), Log(log) {
    this->OnMouseEnter = [this](vcl::TComponent*) { Log.push_back("enter"); };
    this->OnMouseLeave = [this](vcl::TComponent*) { Log.push_back("leave"); };
    this->OnClick = [this](vcl::TComponent*) { Log.push_back("click"); };
    this->OnMouseDown = [this](vcl::TComponent*, vcl::TMouseButton button, vcl::TShiftState, int, int) {
      Log.push_back("down " + std::to_string(button));
    };
  }

  void PaintButton() override {
    Button::PaintButton();
    Log.push_back("paint " + std::to_string(this->State()));
  }
  void DrawCaption(vcl::TBitmap& bitmap, int state) override {
    Button::DrawCaption(bitmap, state);
    CaptionColors.push_back(bitmap.Canvas().Font().Color());
    CaptionStates.push_back(state);
  }
  void PaintInto(vcl::TBitmap& target) {
    this->Canvas().SetHandle(target.Canvas().Handle());
    this->Paint();
    this->Canvas().SetHandle(nullptr);
  }

  EventLog& Log;
  std::vector<vcl::TColor> CaptionColors;
  std::vector<int> CaptionStates;
};

using ProbeButton = Probe<GsButton>;
using ProbeRadio = Probe<GsRadioButton>;

}  // namespace k3307::test
