// The wizard on a PC without any IPv4 address: run by in-network-namespace.sh inside a
// network namespace with only the loopback adapter, so the platform reports no address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/app/WizardProcess.h"
#include "tests/support/StagedFolder.h"
#include "tests/support/TestPaths.h"

namespace k3307::test {
namespace {

constexpr wchar_t SoftApName[] = L"K3307-NO-CONNECT";

// An unset variable and an empty one both read as empty; a null pointer must not reach the
// std::string constructor.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

class WizardWithoutAddress : public testing::Test {
 protected:
  void SetUp() override {
    std::string unavailable = Variable("K3307_NETNS_SKIP");
    // Checked first, so the script's own reason is the one reported. A skip in SetUp also keeps
    // the test body from running.
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    if (Variable("K3307_NETNS") != "WizardLoopback")
      GTEST_SKIP() << "runs only inside the namespace that in-network-namespace.sh makes for it";
  }

  std::wstring Info() const { return folder.File(L"ConnectInfo.ini"); }
  std::wstring WiFi(const wchar_t* key) const { return ReadProfile(Info(), L"WiFi", key); }
  std::wstring Backup(const wchar_t* key) const { return ReadProfile(Info(), L"WiFi-BAK", key); }
  std::string Bytes() const { return ReadFileBytes(Info()); }
  // An empty status brings the wizard up on the welcome page, "Y" starts it hidden. Both cases
  // begin with OldNet in [WiFi] and no backup section.
  void WriteFile(const std::string& status) {
    WriteFileBytes(Info(), "[Main]\r\nStatus=" + status +
                               "\r\nSoftAPInfo=Y\r\nSoftAPName=K3307-NO-CONNECT\r\nSoftAPPassword=P0000031337\r\n"
                               "[WiFi]\r\nSSID=OldNet\r\nPassword=oldpass\r\nKey=WPA_PSK\r\n");
  }
  // [WiFi] must now hold the name and password from [Main], and [WiFi-BAK] the three values that
  // stood in [WiFi] before.
  void ExpectSoftApWithBackup() {
    EXPECT_EQ(WiFi(L"SSID"), SoftApName);
    EXPECT_EQ(WiFi(L"Password"), L"P0000031337");
    EXPECT_EQ(WiFi(L"Key"), L"RSNA_PSK");
    EXPECT_EQ(Backup(L"SSID"), L"OldNet");
    EXPECT_EQ(Backup(L"Password"), L"oldpass");
    EXPECT_EQ(Backup(L"Key"), L"WPA_PSK");
  }

  StagedFolder folder;
};

// Each case has its own block, so the first wizard has ended before the shared file is written
// anew and the second one starts.
TEST_F(WizardWithoutAddress, NextAppliesTheSoftApOnceAndHiddenChecksStayQuiet) {
  {
    SCOPED_TRACE("Next on the welcome page");
    WriteFile("");
    WizardProcess wizard(folder);
    ASSERT_TRUE(wizard.Ready());
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Welcome)) << PageName(wizard.Page());
    ASSERT_TRUE(wizard.Click(L"Next"));
    ASSERT_TRUE(wizard.WaitForPage(WizardPage::Spot)) << PageName(wizard.Page());
    EXPECT_EQ(ReadProfile(Info(), L"Main", L"Status"), L"Y");
    ExpectSoftApWithBackup();
    // Taken after the first Next has written the file, so a further write by the second Next that
    // changes anything shows as a difference.
    std::string before = Bytes();
    ASSERT_TRUE(wizard.Click(L"Next"));
    EXPECT_TRUE(wizard.WaitForPage(WizardPage::Done)) << PageName(wizard.Page());
    EXPECT_EQ(Bytes(), before) << "nothing written again";
  }
  {
    SCOPED_TRACE("every address lost while hidden");
    WriteFile("Y");
    WizardProcess wizard(folder);
    ASSERT_TRUE(wizard.Ready());
    ASSERT_TRUE(wizard.WaitForLine("OldNet")) << "the first check read [WiFi] SSID";
    // The line shows only that the old name was read; Settle lets the rest of that check finish
    // before the file is examined.
    wizard.Settle();
    ExpectSoftApWithBackup();
    std::string before = Bytes();
    // Timer returns after the message is handled, so both checks are over when the page and the
    // bytes are compared.
    wizard.Timer(Recheck);
    wizard.Timer(Recheck);
    EXPECT_EQ(wizard.Page(), WizardPage::Hidden);
    EXPECT_EQ(Bytes(), before) << "applied once, then quiet";
  }
}

}  // namespace
}  // namespace k3307::test
