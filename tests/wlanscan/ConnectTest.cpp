/*
 * Runs ConnetWithSSID against scripted WLAN scenarios and compares both its answer and the exact
 * requests that reached the service. Each scenario is text built from Interface and Network
 * pieces, and it has to be in place before the call because it decides what the service answers.
 * The last test covers the wrapping sum of TestAdd.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <string>
#include <vector>

#include "common/DebugOutput.h"
#include "tests/wlanscan/Scout.h"

namespace k3307::test {
namespace {

using ConnectTest = ScoutTest;

// The ids expected for the first and second interface of a scenario. The scenario text names no
// id, so the order of the interfaces decides which one a request carries.
constexpr char Guid1[] = "{57494649-0000-0000-0000-000000000001}";
constexpr char Guid2[] = "{57494649-0000-0000-0000-000000000002}";

// Builds the line expected for one request, refused ones included, with the service's error code
// as the result. The BSS type is fixed at 1, so a network of another type needs its line written
// out.
std::string Request(const char* guid, const std::string& profile, const std::string& ssid, DWORD result) {
  return Format("WlanConnect interface=%s mode=0 profile=\"%s\" ssid=\"%s\" bssType=1 bssids=none flags=0x0 result=%lu",
                guid, profile.c_str(), ssid.c_str(), result);
}

TEST_F(ConnectTest, ConnectsThroughTheSavedProfile) {
  struct Case {
    const char* label;
    std::string scenario;
    const wchar_t* ssid;
    bool expected;
    // The requests in the order they are sent. An empty list means that none may be sent, even
    // where the answer is true.
    std::vector<std::string> requests;
  } cases[] = {
      {"the connected network: true at once, no request",
       Interface() + Network("Home", 3, 80, 7, "Home"), L"Home", true, {}},
      {"other ASCII letter case still matches",
       Interface() + Network("Home", 3, 80, 7, "Home"), L"hOmE", true, {}},
      {"visible without a profile: the service refuses, false",
       Interface() + Network("Cafe", 0, 40, 1), L"Cafe", false, {Request(Guid1, "", "Cafe", ERROR_INVALID_PARAMETER)}},
      {"an entry without profile, then the profile entry of the same network",
       Interface() + Network("Home", 0, 80, 7) + Network("Home", 2, 80, 7, "Home Profile"), L"HOME", true,
       {Request(Guid1, "", "Home", ERROR_INVALID_PARAMETER), Request(Guid1, "Home Profile", "Home", 0)}},
      {"an accepted request ends the search on its interface, not on the next one",
       Interface() + Network("Home", 2, 80, 7, "Home") + Network("Home", 2, 80, 7, "Home") +
           Interface() + Network("Home", 2, 60, 7, "Home"),
       L"Home", true, {Request(Guid1, "Home", "Home", 0), Request(Guid2, "Home", "Home", 0)}},
      {"a network connected on the second interface answers at once",
       Interface() + Network("Home", 2, 80, 7, "Home") + Interface() + Network("Home", 3, 60, 7, "Home"),
       L"Home", true, {Request(Guid1, "Home", "Home", 0)}},
      {"a refused request does not count",
       Interface("WlanConnect=1397\n") + Network("Home", 2, 80, 7, "Home"), L"Home", false,
       {Request(Guid1, "Home", "Home", 1397)}},
      {"not visible: no request", Interface() + Network("Home", 2, 80, 7, "Home"), L"Other", false, {}},
      {"a longer name does not match a prefix", Interface() + Network("Home", 3, 80, 7, "Home"), L"Home2", false, {}},
      {"no interface", "", L"Home", false, {}},
      {"the service is not running", "[Service]\nWlanOpenHandle=1062\n" + Interface() + Network("Home", 3, 80, 7, "Home"),
       L"Home", false, {}},
      {"the interface list fails", "[Service]\nWlanEnumInterfaces=5\n" + Interface() + Network("Home", 3, 80, 7, "Home"),
       L"Home", false, {}},
      {"the network list fails", Interface("WlanGetAvailableNetworkList=5\n") + Network("Home", 3, 80, 7, "Home"),
       L"Home", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WlanScenario scenario(c.scenario);
    EXPECT_EQ(scout.ConnetWithSSID(c.ssid), c.expected);
    // Comparing the whole list catches a surplus request that the answer alone would hide: two
    // Home entries on one interface may give one request, not two.
    EXPECT_EQ(scenario.ConnectRequests(), c.requests);
  }
}

TEST_F(ConnectTest, RequestCarriesTheNetworksSsidAndBssType) {
  // The doubled backslash puts the escape itself into the scenario text, and the service's request
  // line shows the octet the same way. The search name differs only in its ASCII letters; the
  // accented one is the same.
  WlanScenario scenario(Interface() + Network("caf\\xE9", 2, 80, 7, "Cafe", "BssType=2\n"));
  EXPECT_TRUE(scout.ConnetWithSSID(L"CAF\u00e9"));
  EXPECT_EQ(scenario.ConnectRequests(),
            (std::vector<std::string>{"WlanConnect interface={57494649-0000-0000-0000-000000000001} mode=0 "
                                      "profile=\"Cafe\" ssid=\"caf\\xE9\" bssType=2 bssids=none flags=0x0 result=0"}));
}

TEST_F(ConnectTest, NoNameIsNoNetwork) {
  // The connected network has an empty name, so a null name taken for empty text would find it and
  // answer true.
  WlanScenario scenario(Interface() + Network("", 3, 80, 7, "Hidden"));
  EXPECT_FALSE(scout.ConnetWithSSID(nullptr));
}

TEST_F(ConnectTest, TestAddWrapsAround) {
  // The sums are written out because adding in the test would overflow a signed integer, which is
  // undefined: 2147483647 + 1 has to come back as -2147483648.
  struct Case { std::int32_t a, b, sum; } cases[] = {
      {2, 3, 5}, {INT32_MAX, 1, INT32_MIN}, {INT32_MIN, -1, INT32_MAX}, {-7, 7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Format("%d + %d", c.a, c.b));
    EXPECT_EQ(scout.TestAdd(c.a, c.b), c.sum);
  }
}

}  // namespace
}  // namespace k3307::test
