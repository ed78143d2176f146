#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BridgeBinding.h"
#include "app/TrayIcon.h"
#include "common/ConnectionInfoFile.h"
#include "vcl/Form.h"
#include "vcl/Label.h"

namespace k3307 {
class CImageEditBase;
class GsButton;
class GsImage;
}  // namespace k3307

// The wizard's only window: all four pages at once, one shown at a time by the visibility
// of its controls. Its title is the instance marker that a second start looks for, so it
// exists from creation on, shown or hidden. Members are split by concern: creation here,
// the pages in WizardPages, the buttons and the background check in WizardFlow, messages
// and timers in FormMessages.
class TK3307MainForm : public vcl::TForm {
 public:
  explicit TK3307MainForm(vcl::TComponent* owner);
  ~TK3307MainForm() override;

  const wchar_t* ClassName() const override { return L"TK3307MainForm"; }

  // Starts reading the welcome page's picture ahead of the form, for a start that shows it.
  static void PrefetchWelcomePicture();

  // The page-show operations.
  void ShowWelcomePage();
  void ShowSpotPage();
  void ShowDonePage();
  void ShowPasswordPage();
  void ShowPasswordRefused();

  // The flow's operations that messages reach.
  void HideAndRecheck();
  void BackgroundCheck();
  void OpenOnRequest();

 private:
  enum class Page { Welcome, Spot, Done, Password };

  void FormCreate(vcl::TComponent* sender);
  void CreateEverything();
  void PrepareSoftApCredentials();
  bool SoftApPasswordReady();
  void StoreSoftApCredentials(const std::wstring& password);

  // Pages.
  void CreateWelcomePage();
  void CreateSpotPage();
  void CreateDonePage();
  void CreatePasswordPage();
  void CreateLaterPages();
  k3307::GsImage* CreatePicture(const wchar_t* relativePath, int left, int top, bool alphaChannel);
  vcl::TLabel* CreateTextLabel(const wchar_t* englishText, int left, int top, int width, int height,
                               const wchar_t* fontName, int fontHeight, vcl::TAlignment alignment);
  k3307::GsButton* CreatePageButton(k3307::GsImage* background, const wchar_t* englishText, int left, int top,
                                    int width);
  void ShowOnly(Page page);
  void ShowPage(Page page);

  // Flow.
  void WiFiCheckStep();
  void ConnectingSpotStep();
  void PasswordConfirmed();
  void PasswordDeclined();
  void OpenTutorial();
  void SwitchToTablet();
  bool ApplySoftAp();
  bool CheckWiFi();
  void AskForPassword();
  void NoteUnstorableName();
  bool WiFiStored(const std::wstring& ssid, const std::wstring& password, const std::wstring& key) const;
  void PasswordKeyPress(wchar_t& key);
  void FormShortCut(WORD key, bool& handled);

  // Messages and timers.
  void MainWndProc(vcl::TMessage& message);
  bool DeferUntilCreated(const vcl::TMessage& message);
  void TimerExpired(UINT_PTR timer);
  void PowerSettingChanged(LPARAM setting);
  void BoardEvent(LPARAM event);
  void Request(WPARAM code);
  void RefreshSoftAp();
  void ResendWiFiInfo();
  void StartTimer(UINT_PTR timer, UINT milliseconds);

  std::wstring FExeDir;
  BridgeBinding FBridge;
  k3307::ConnectionInfoFile FInfoFile{L""};

  // Window background, every page.
  k3307::GsImage* imgWindowBg = nullptr;
  // Welcome page.
  k3307::GsImage* imgWelcomeBg = nullptr;
  vcl::TLabel* lblWelcomeTitle = nullptr;
  vcl::TLabel* lblWelcomeSubtitle = nullptr;
  vcl::TLabel* lblWelcomeText = nullptr;
  k3307::GsButton* btnWelcomeNext = nullptr;
  // Connecting Spot page.
  k3307::GsImage* imgSpotBg = nullptr;
  k3307::GsImage* imgSpotMark = nullptr;
  vcl::TLabel* lblSpotTitle = nullptr;
  vcl::TLabel* lblSpotText = nullptr;
  k3307::GsButton* btnSpotNext = nullptr;
  // Setup complete page.
  k3307::GsImage* imgDoneBg = nullptr;
  k3307::GsImage* imgDoneMark = nullptr;
  vcl::TLabel* lblDoneTitle = nullptr;
  vcl::TLabel* lblDoneText = nullptr;
  k3307::GsButton* btnDone = nullptr;
  k3307::GsButton* btnTutorial = nullptr;
  k3307::GsButton* btnAndroid = nullptr;
  // Password page.
  k3307::GsImage* imgPwdBg = nullptr;
  k3307::GsImage* imgPwdMark = nullptr;
  vcl::TLabel* lblPwdTitle = nullptr;
  vcl::TLabel* lblPwdText = nullptr;
  vcl::TLabel* lblNetworkCaption = nullptr;
  vcl::TLabel* lblPasswordCaption = nullptr;
  vcl::TLabel* lblNetworkName = nullptr;
  k3307::CImageEditBase* edtPassword = nullptr;
  k3307::GsImage* imgNetworkLine = nullptr;
  k3307::GsButton* btnPwdOk = nullptr;
  k3307::GsButton* btnPwdCancel = nullptr;

  // The controls of each page, in creation order, for the page-show operations.
  std::vector<vcl::TControl*> FPages[4];

  std::unique_ptr<k3307::TrayIcon> FTrayIcon;
  std::wstring FSsid;
  std::wstring FAuthName;
  bool FSoftApApplied = false;
  UINT FBroadcastMsg = 0;
  bool FPasswordDeclined = false;
  bool FPasswordOnRequest = false;
  std::wstring FSoftApName;
  std::wstring FSoftApPassword;
  // The connected network whose name the file cannot hold, once the user was asked about it.
  std::wstring FUnstorableAsked;

  // Until FormCreate has finished, the pages and the bridge are not all there: what the
  // user or the board asks for meanwhile is kept and posted again once they are.
  bool FCreated = false;
  std::vector<MSG> FDeferred;
};

extern TK3307MainForm* K3307MainForm;
