// The adapter inventory against Wine's IP Helper inside network namespaces with exactly
// the adapters a case needs. in-network-namespace.sh makes the namespace and its own Wine
// prefix there, and runs one case of this program inside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AdapterInfo.h"
#include "app/NetworkAddress.h"
#include "tests/app/StderrCapture.h"

namespace k3307 {
namespace {

using test::StderrCapture;

// The address the script gives the namespace's veth, so the case can find it.
constexpr char VethMac[] = "02-4B-33-30-37-0A";

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Text(const IP_ADDRESS_STRING& address) { return std::string(address.String, strnlen(address.String, 16)); }

const AdapterEntry* FindByMac(const AdapterInfo& adapters, const std::string& mac) {
  for (const auto& [index, entry] : adapters)
    if (entry.macAddress == mac) return &entry;
  return nullptr;
}

class AdapterNamespace : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string unavailable = Variable("K3307_NETNS_SKIP");
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    if (Variable("K3307_NETNS") != name)
      GTEST_SKIP() << "runs only inside the namespace that in-network-namespace.sh makes for it";
  }
};

TEST_F(AdapterNamespace, Loopback) {
  StderrCapture stderrLines;
  AdapterInfo adapters;
  EXPECT_TRUE(adapters.empty());
  EXPECT_EQ(stderrLines.Text(), "EnumAdapters error. Code: 232\n");
  EXPECT_FALSE(HasNetworkAddress());
}

TEST_F(AdapterNamespace, VethWithIpv4) {
  AdapterInfo adapters;
  const AdapterEntry* veth = FindByMac(adapters, VethMac);
  ASSERT_NE(veth, nullptr);
  EXPECT_EQ(Text(veth->ipAddress), "10.9.0.1");
  EXPECT_EQ(Text(veth->subnetMask), "255.255.255.0");
  // Wine reports the missing gateway as the text "0.0.0.0", which is kept as reported.
  EXPECT_EQ(Text(veth->gateway), "0.0.0.0");
  EXPECT_FALSE(veth->name.empty());
  EXPECT_TRUE(HasNetworkAddress());
}

TEST_F(AdapterNamespace, VethWithoutIpv4) {
  AdapterInfo adapters;
  const AdapterEntry* veth = FindByMac(adapters, VethMac);
  ASSERT_NE(veth, nullptr);
  EXPECT_EQ(Text(veth->ipAddress), "0.0.0.0");
  EXPECT_FALSE(HasNetworkAddress());
}

}  // namespace
}  // namespace k3307
