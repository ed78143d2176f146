// The four pages of the wizard and the operations that show one of them.
#include "app/K3307MainForm.h"
#include "common/ProgramDirectory.h"
#include "controls/CImageEditBase.h"
#include "controls/GsButton.h"
#include "controls/GsImage.h"
#include "effects/PngManager.h"
#include "ui/CommonFuncHelper.h"
#include "ui/SLinkUIHelper.h"
#include "ui/TvMultiLangDll.h"

namespace {

using namespace k3307;

constexpr wchar_t TitleFont[] = L"DFP Sc Sans Heue30_103";
constexpr wchar_t TextFont[] = L"DFSC Sans Core104";
constexpr vcl::TColor TextColor = 0x3E3E3E;
constexpr vcl::TColor CaptionColor = 0x3F3F3F;
constexpr int WelcomeTitleHeight = 85;
constexpr int TitleHeight = 42;
constexpr int TextHeight = 22;
// A label whose height follows its text.
constexpr int AutoHeight = -1;
// Each typed character of the password shows as this.
constexpr wchar_t PasswordMask = L'\x25CF';
constexpr wchar_t TitleMark[] = L"resource\\tavi_omni_oobe_blue_s.png";
constexpr wchar_t WelcomePicture[] = L"resource\\tavi_omni_oobe_0_welcom_bg.png";
constexpr wchar_t PasswordRequest[] = L"Please re-enter the password for the current Wi-Fi network.";
constexpr wchar_t PasswordRefused[] =
    L"This password contains characters that cannot be used. Please re-enter the password for the current Wi-Fi "
    L"network.";

std::wstring Translated(const wchar_t* english) {
  std::wstring text;
  TranslateText(text, english);
  return text;
}

int Bottom(const vcl::TControl* control) { return control->Top() + control->Height(); }

}  // namespace

// The welcome page's picture is what its first paint waits for longest: it is read on a
// worker while the form and the page are made.
void TK3307MainForm::PrefetchWelcomePicture() {
  PngManager::Instance().Prefetch(ProgramDirectory() + L"\\" + WelcomePicture);
}

GsImage* TK3307MainForm::CreatePicture(const wchar_t* relativePath, int left, int top, bool alphaChannel) {
  GsImage* image = nullptr;
  CommonFuncHelper::GetInstance().CreateImage(this, image, FExeDir + relativePath, left, top);
  image->SetAlphaChannel(alphaChannel);
  return image;
}

vcl::TLabel* TK3307MainForm::CreateTextLabel(const wchar_t* englishText, int left, int top, int width, int height,
                                             const wchar_t* fontName, int fontHeight,
                                             vcl::TAlignment alignment) {
  vcl::TLabel* label = SLinkUIHelper::GetInstance().CreateLabel(this);
  bool autoHeight = height == AutoHeight;
  label->SetAutoSize(autoHeight);
  label->SetWordWrap(autoHeight);
  label->SetAlignment(alignment);
  label->Font().SetName(fontName);
  label->Font().SetHeight(fontHeight);
  label->Font().SetColor(TextColor);
  label->SetBounds(left, top, width, autoHeight ? label->Height() : height);
  label->SetCaption(Translated(englishText));
  return label;
}

GsButton* TK3307MainForm::CreatePageButton(GsImage* background, const wchar_t* englishText, int left, int top,
                                           int width) {
  GsButton* button = nullptr;
  SLinkUIHelper::GetInstance().CreateSliceButton(this, &background->Picture().Bitmap(), button, left, top,
                                                 Translated(englishText), std::wstring(), width, std::wstring(), 0, 0);
  button->SetTabStop(true);
  return button;
}

void TK3307MainForm::CreateWelcomePage() {
  imgWelcomeBg = CreatePicture(WelcomePicture, 0, 0, false);
  lblWelcomeTitle = CreateTextLabel(L"Welcome", 277, 436, 665, 86, TitleFont, WelcomeTitleHeight,
                                    vcl::taRightJustify);
  lblWelcomeSubtitle = CreateTextLabel(L"Welcome to TAVI Pivotra Omni setup.", 277, Bottom(lblWelcomeTitle) + 27,
                                       665, AutoHeight, TextFont, TextHeight, vcl::taRightJustify);
  lblWelcomeText = CreateTextLabel(
      L"Please take a few minutes to set up the wireless connection between the Tablet and Desktop Base Station.",
      317, Bottom(lblWelcomeSubtitle) + 15, 620, AutoHeight, TextFont, TextHeight, vcl::taRightJustify);
  btnWelcomeNext = CreatePageButton(imgWelcomeBg, L"Next", 817, Bottom(lblWelcomeText) + 55, 122);
  btnWelcomeNext->OnClick = [this](vcl::TComponent*) { WiFiCheckStep(); };
  FPages[static_cast<int>(Page::Welcome)] = {imgWelcomeBg, lblWelcomeTitle, lblWelcomeSubtitle, lblWelcomeText,
                                             btnWelcomeNext};
}

void TK3307MainForm::CreateSpotPage() {
  imgSpotBg = CreatePicture(L"resource\\tavi_omni_oobe_2_bg.png", 0, 0, true);
  imgSpotMark = CreatePicture(TitleMark, 325, 276, false);
  lblSpotTitle = CreateTextLabel(L"Wi-Fi Connection not found", 351, 276, 900, AutoHeight, TitleFont, TitleHeight,
                                 vcl::taLeftJustify);
  lblSpotText = CreateTextLabel(
      L"To use Windows 8 Remote Desktop, please connect the PC Station and Tablet to the same Wi-Fi router.", 351,
      426, 638, AutoHeight, TextFont, TextHeight, vcl::taLeftJustify);
  btnSpotNext = CreatePageButton(imgSpotBg, L"Next", 1457, 826, 122);
  btnSpotNext->OnClick = [this](vcl::TComponent*) { ConnectingSpotStep(); };
  FPages[static_cast<int>(Page::Spot)] = {imgSpotBg, imgSpotMark, lblSpotTitle, lblSpotText, btnSpotNext};
}

void TK3307MainForm::CreateDonePage() {
  imgDoneBg = CreatePicture(L"resource\\tavi_omni_oobe_5_bg.png", 0, 0, true);
  imgDoneMark = CreatePicture(TitleMark, 325, 306, false);
  lblDoneTitle = CreateTextLabel(L"Setup Is complete!", 351, 306, 900, AutoHeight, TitleFont, TitleHeight, vcl::taLeftJustify);
  lblDoneText = CreateTextLabel(
      L"TAVI Pivotra Omni setup complete! Discover more about what TAVI Pivotra Omni can do in the Tutorial app.",
      351, 406, 625, AutoHeight, TextFont, TextHeight, vcl::taLeftJustify);

  auto smallerCaption = [](GsButton* button) {
    button->Font().SetHeight(18);
    vcl::TFont hovered;
    hovered.Assign(button->TextEffect().Hovered().Font());
    hovered.SetHeight(18);
    button->TextEffect().Hovered().SetFont(hovered);
  };
  btnDone = CreatePageButton(imgDoneBg, L"Done", 0, 686, 122);
  btnDone->SetLeft(897 - btnDone->Width());
  smallerCaption(btnDone);
  btnDone->OnClick = [this](vcl::TComponent*) { HideAndRecheck(); };
  btnTutorial = CreatePageButton(imgDoneBg, L"Go To Tutorial", 0, btnDone->Top(), 185);
  btnTutorial->SetLeft(btnDone->Left() - 2 * btnTutorial->Width() - 40);
  smallerCaption(btnTutorial);
  btnTutorial->OnClick = [this](vcl::TComponent*) { OpenTutorial(); };
  btnAndroid = CreatePageButton(imgDoneBg, L"Go To Android Setup", btnTutorial->Left() + btnTutorial->Width() + 20,
                                btnDone->Top(), 185);
  smallerCaption(btnAndroid);
  btnAndroid->OnClick = [this](vcl::TComponent*) { SwitchToTablet(); };
  FPages[static_cast<int>(Page::Done)] = {imgDoneBg, imgDoneMark, lblDoneTitle, lblDoneText,
                                          btnDone,   btnTutorial, btnAndroid};
}

void TK3307MainForm::CreatePasswordPage() {
  imgPwdBg = CreatePicture(L"resource\\tavi_omni_oobe_1_bg.png", 0, 0, true);
  imgPwdMark = CreatePicture(TitleMark, 325, 276, false);
  lblPwdTitle = CreateTextLabel(L"Setting Up Windows 8 Remote Desktop", 351, 276, 900, AutoHeight, TitleFont, TitleHeight,
                                vcl::taLeftJustify);
  lblPwdText = CreateTextLabel(PasswordRequest, 317, 426, 638, AutoHeight, TextFont, TextHeight, vcl::taLeftJustify);

  auto caption = [this](const std::wstring& text, int left, int top) {
    vcl::TLabel* label = SLinkUIHelper::GetInstance().CreateLabel(this);
    label->SetLeft(left);
    label->SetTop(top);
    label->Font().SetName(TextFont);
    label->Font().SetHeight(TextHeight);
    label->Font().SetColor(CaptionColor);
    label->SetCaption(text);
    return label;
  };
  lblNetworkCaption = caption(Translated(L"Network"), 317, 542);
  lblPasswordCaption = caption(Translated(L"Password"), 317, 616);
  lblNetworkName = caption(L"", 457, 540);

  edtPassword = new CImageEditBase(this);
  edtPassword->SetPasswordChar(PasswordMask);
  edtPassword->SetEnableCenterClr(0xFFFFFF);
  edtPassword->Font().SetColor(CaptionColor);
  edtPassword->Font().SetHeight(TextHeight);
  edtPassword->Font().SetName(TextFont);
  edtPassword->SetupFrame(10, 8, L"", FExeDir + L"resource\\tavi_omni_oobe_inputfram_n_s.png");
  edtPassword->SetRealVisible(true);
  edtPassword->SetRealLeft(454);
  edtPassword->SetRealTop(606);
  edtPassword->SetRealEnabled(true);
  // A screen reader names the box by its caption.
  lblPasswordCaption->SetFocusControl(edtPassword);
  // The page can be finished from the keyboard: Enter confirms, Esc declines.
  edtPassword->OnKeyPress = [this](vcl::TComponent*, wchar_t& key) { PasswordKeyPress(key); };

  imgNetworkLine = CreatePicture(L"resource\\tavi_omni_oobe_wifiname_line.png", 449, 565, false);
  btnPwdOk = CreatePageButton(imgPwdBg, L"OK", 1457, 826, 122);
  btnPwdOk->OnClick = [this](vcl::TComponent*) { PasswordConfirmed(); };
  btnPwdCancel = CreatePageButton(imgPwdBg, L"Cancel", 1313, 826, 122);
  btnPwdCancel->OnClick = [this](vcl::TComponent*) { PasswordDeclined(); };
  FPages[static_cast<int>(Page::Password)] = {
      imgPwdBg,    imgPwdMark,     lblPwdTitle,    lblPwdText, lblNetworkCaption, lblPasswordCaption,
      lblNetworkName, edtPassword, imgNetworkLine, btnPwdOk,   btnPwdCancel};
}

// The pages that the welcome page does not need. On a shown form they are made with its
// drawing held (WM_SETREDRAW), so no control of theirs shows, even for a moment, before
// the shown page's visibility hides it.
void TK3307MainForm::CreateLaterPages() {
  bool shown = IsWindowVisible(Handle()) != FALSE;
  if (shown) Perform(WM_SETREDRAW, FALSE, 0);
  CreateSpotPage();
  CreateDonePage();
  CreatePasswordPage();
  if (!shown) return;
  ShowOnly(Page::Welcome);
  Perform(WM_SETREDRAW, TRUE, 0);
}

void TK3307MainForm::ShowOnly(Page shown) {
  for (int page = 0; page < 4; ++page) {
    bool visible = page == static_cast<int>(shown);
    for (vcl::TControl* control : FPages[page]) control->SetVisible(visible);
  }
  // Not made yet when the welcome page shows first.
  if (edtPassword) edtPassword->SetRealVisible(shown == Page::Password);
  // A screen reader that lands on the form itself, as when the focused button goes with
  // its page, hears the page's title rather than the window's title, the instance marker.
  // Only the shown page's title is read: the others may not be made yet.
  vcl::TLabel* const titles[] = {lblWelcomeTitle, lblSpotTitle, lblDoneTitle, lblPwdTitle};
  SetAccessibleName(titles[static_cast<int>(shown)]->Caption());
}

// The page is chosen before the form shows: showing a hidden form paints it at once, and
// it would paint the page it showed last, or every page stacked at the first start.
void TK3307MainForm::ShowPage(Page shown) {
  ShowOnly(shown);
  Show();
  SetForegroundWindow(Handle());
  if (shown == Page::Password) edtPassword->SetFocus();
}

void TK3307MainForm::ShowWelcomePage() { ShowPage(Page::Welcome); }
void TK3307MainForm::ShowSpotPage() { ShowPage(Page::Spot); }
void TK3307MainForm::ShowDonePage() { ShowPage(Page::Done); }
// Each time the page opens it asks afresh, whatever an earlier answer was told.
void TK3307MainForm::ShowPasswordPage() {
  lblPwdText->SetCaption(Translated(PasswordRequest));
  ShowPage(Page::Password);
}

// The page's own text says why the answer was not taken; the box keeps the focus.
void TK3307MainForm::ShowPasswordRefused() {
  lblPwdText->SetCaption(Translated(PasswordRefused));
  edtPassword->SetFocus();
}
