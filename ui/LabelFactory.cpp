// The label factory of SLinkUIHelper.
#include "ui/HouseStyle.h"
#include "ui/SLinkUIHelper.h"

namespace k3307 {

vcl::TLabel* SLinkUIHelper::CreateLabel(vcl::TWinControl* parent) {
  auto* label = new vcl::TLabel(parent);
  label->SetParent(parent);
  label->Font().SetName(HouseFontName);
  label->SetTransparent(true);
  // Labels show network names and catalog texts, never a mnemonic: "AT&T Home" reads as it is.
  label->SetShowAccelChar(false);
  label->SetAutoSize(true);
  label->SetVisible(true);
  label->SetAlignment(vcl::taLeftJustify);
  label->Font().SetHeight(Scale(LabelFontHeight));
  label->Font().SetColor(LabelTextColor);
  return label;
}

}  // namespace k3307
