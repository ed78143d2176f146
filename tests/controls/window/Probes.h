#pragma once
#include <string>
#include <vector>

#include "controls/GsButton.h"
#include "controls/GsRadioButton.h"
#include "vcl/Bitmap.h"

namespace k3307::test {

using EventLog = std::vector<std::string>;

// Hands the drawing on to a button's own painter, writing down the canvas font colour
// that the button set on the bitmap before the painter puts its effect's font there.
class CanvasColourProbe : public TTextPainter {
 public:
  void Draw(vcl::TBitmap& bitmap, const wchar_t* text, const RECT& rect, UINT format, bool alphaOutput) override {
    Colors.push_back(bitmap.Canvas().Font().Color());
    Inner->Draw(bitmap, text, rect, format, alphaOutput);
  }
  void Measure(vcl::TCanvas& canvas, const wchar_t* text, RECT& rect, UINT format) override {
    Inner->Measure(canvas, text, rect, format);
  }

  TTextPainter* Inner = nullptr;
  std::vector<vcl::TColor> Colors;
};

// A skinned button that writes down every paint ("paint <state>"), the state index of
// every caption and the canvas font colour it was drawn with, and can paint into a bitmap
// of the test's.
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
  TTextPainter& GetTextPainter(int state) override {
    CaptionStates.push_back(state);
    Captions.Inner = &Button::GetTextPainter(state);
    return Captions;
  }
  void PaintInto(vcl::TBitmap& target) {
    this->Canvas().SetHandle(target.Canvas().Handle());
    this->Paint();
    this->Canvas().SetHandle(nullptr);
  }

  EventLog& Log;
  CanvasColourProbe Captions;
  std::vector<int> CaptionStates;
};

using ProbeButton = Probe<GsButton>;
using ProbeRadio = Probe<GsRadioButton>;

}  // namespace k3307::test
