/*
 * Runs the scripted WLAN service through its real entry points and checks how it treats faulty
 * scenarios, a missing scenario and calls with bad arguments. Each test sets a scenario first,
 * then opens a handle, enumerates interfaces and asks for networks by interface GUID. Lists that
 * the service hands out go back through Free and handles through Close. The fixture checks after
 * each test that both counts are back at zero, so a test has to release what it took even when it
 * only looks at error codes.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <wlanapi.h>

#include "common/LibraryBinding.h"
#include "common/TextConversion.h"
#include "tests/sim/ScriptedWlan.h"
#include "tests/support/DebugCapture.h"

namespace k3307::test {
namespace {

// The service's calls, bound from the staged DLL: a static import would bind Wine's own.
struct Service {
  decltype(&WlanOpenHandle) Open = nullptr;
  decltype(&WlanCloseHandle) Close = nullptr;
  decltype(&WlanEnumInterfaces) Enum = nullptr;
  decltype(&WlanGetAvailableNetworkList) Networks = nullptr;
  decltype(&WlanFreeMemory) Free = nullptr;

  // The binding runs once, on first use, and its outcome is kept for the process. If the DLL does
  // not load, the pointers stay null and SetUp fails each test before it can call through one.
  static const Service& Get() {
    static const Service service = [] {
      Service bound;
      HMODULE dll = ScriptedWlanService::Load();
      if (!dll) return bound;
      bound.Open = Resolve<decltype(&WlanOpenHandle)>(dll, "WlanOpenHandle");
      bound.Close = Resolve<decltype(&WlanCloseHandle)>(dll, "WlanCloseHandle");
      bound.Enum = Resolve<decltype(&WlanEnumInterfaces)>(dll, "WlanEnumInterfaces");
      bound.Networks = Resolve<decltype(&WlanGetAvailableNetworkList)>(dll, "WlanGetAvailableNetworkList");
      bound.Free = Resolve<decltype(&WlanFreeMemory)>(dll, "WlanFreeMemory");
      return bound;
    }();
    return service;
  }
};

class ScriptedWlanTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(service.Open && service.Close && service.Enum && service.Networks && service.Free); }
  // The counters belong to the loaded DLL, not to the fixture, so something left open in one test
  // would also show in the tests after it. When the scripted DLL is not the one loaded they give
  // MAXDWORD, which fails here too.
  void TearDown() override {
    EXPECT_EQ(ScriptedWlanService::OpenHandles(), 0u);
    EXPECT_EQ(ScriptedWlanService::LiveBlocks(), 0u);
  }

  HANDLE Open() {
    DWORD version = 0;
    HANDLE handle = nullptr;
    EXPECT_EQ(service.Open(1, nullptr, &version, &handle), 0u);
    EXPECT_EQ(version, 1u);
    return handle;
  }

  const Service& service = Service::Get();
};

TEST_F(ScriptedWlanTest, ProblemsInAScenarioAreReportedByLineAndSkipped) {
  WlanScenario scenario(
      "[Network]\n"               // 1: before any interface
      "[Interface]\n"
      "Description=Left\n"
      "Colour=blue\n"             // 4
      "[Network]\n"
      "SSID=bad\\q\n"             // 6
      "Flags=many\n"              // 7
      "[AccessPoint]\n"
      "BSSID=00-11-22\n"          // 9
      "just words\n"              // 10
      "[Interface]\n"
      "Guid={not a guid}\n");     // 12
  DebugCapture debug;
  HANDLE handle = Open();
  PWLAN_INTERFACE_INFO_LIST interfaces = nullptr;
  ASSERT_EQ(service.Enum(handle, nullptr, &interfaces), 0u);
  // A bad line costs only itself: the interface with the unreadable Guid still counts as the
  // second one. Likewise the network below keeps its place although both its SSID and its Flags
  // are rejected.
  ASSERT_EQ(interfaces->dwNumberOfItems, 2u);
  EXPECT_STREQ(interfaces->InterfaceInfo[0].strInterfaceDescription, L"Left");
  PWLAN_AVAILABLE_NETWORK_LIST networks = nullptr;
  ASSERT_EQ(service.Networks(handle, &interfaces->InterfaceInfo[0].InterfaceGuid, 0, nullptr, &networks), 0u);
  EXPECT_EQ(networks->dwNumberOfItems, 1u);
  service.Free(networks);
  service.Free(interfaces);
  EXPECT_EQ(service.Close(handle, nullptr), 0u);

  const std::string where = "wlanapi: " + ToAnsi(scenario.Path());
  for (const char* line : {"(1): [Network] before any [Interface]\n", "(4): unknown key Colour\n",
                           "(6): SSID has an escape other than \\xHH or \\\\\n", "(7): Flags is not a number\n",
                           "(9): BSSID is not six hexadecimal octets\n", "(10): neither a [section] nor a key=value line\n",
                           "(12): Guid is not {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}\n"}) {
    SCOPED_TRACE(line);
    // Each report is searched for on its own, so their order does not matter, but the scenario's
    // path and the line number must match.
    EXPECT_NE(debug.Text().find(where + line), std::string::npos) << debug.Text();
  }
}

TEST_F(ScriptedWlanTest, AMissingScenarioIsAServiceWithoutInterfaces) {
  WlanScenario scenario("");
  // Only the file goes; the environment variable still names its path, which is what the report
  // has to quote.
  ASSERT_TRUE(DeleteFileW(scenario.Path().c_str()));
  DebugCapture debug;
  HANDLE handle = Open();
  PWLAN_INTERFACE_INFO_LIST interfaces = nullptr;
  ASSERT_EQ(service.Enum(handle, nullptr, &interfaces), 0u);
  EXPECT_EQ(interfaces->dwNumberOfItems, 0u);
  service.Free(interfaces);
  service.Close(handle, nullptr);
  EXPECT_NE(debug.Text().find("wlanapi: no scenario at " + ToAnsi(scenario.Path())), std::string::npos) << debug.Text();
}

TEST_F(ScriptedWlanTest, RefusesWhatThePlatformRefuses) {
  // The first interface has no entry of its own and so takes the service-wide 1234; the second
  // one's 0 overrides that with success.
  WlanScenario scenario("[Service]\nWlanGetAvailableNetworkList=1234\n[Interface]\n[Interface]\nWlanGetAvailableNetworkList=0\n");
  HANDLE handle = Open();
  PWLAN_INTERFACE_INFO_LIST interfaces = nullptr;
  ASSERT_EQ(service.Enum(handle, nullptr, &interfaces), 0u);
  ASSERT_EQ(interfaces->dwNumberOfItems, 2u);
  PWLAN_AVAILABLE_NETWORK_LIST networks = nullptr;
  EXPECT_EQ(service.Networks(handle, &interfaces->InterfaceInfo[0].InterfaceGuid, 0, nullptr, &networks), 1234u)
      << "the service-wide failure";
  EXPECT_EQ(service.Networks(handle, &interfaces->InterfaceInfo[1].InterfaceGuid, 0, nullptr, &networks), 0u)
      << "the interface's own entry wins";
  service.Free(networks);
  GUID unknown{};
  // The answer is ERROR_NOT_FOUND and not 1234, so an unknown interface is refused before the
  // service-wide failure applies.
  EXPECT_EQ(service.Networks(handle, &unknown, 0, nullptr, &networks), static_cast<DWORD>(ERROR_NOT_FOUND));
  service.Free(interfaces);

  DWORD version = 0;
  HANDLE other = nullptr;
  EXPECT_EQ(service.Open(3, nullptr, &version, &other), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  // The second argument is reserved and must be null; the address of version merely serves as a
  // pointer that is not.
  EXPECT_EQ(service.Open(1, &version, &version, &other), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(service.Close(handle, nullptr), 0u);
  EXPECT_EQ(service.Close(handle, nullptr), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(service.Enum(handle, nullptr, &interfaces), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  // Capturing starts only here so that the whole text can be compared: exactly one report, from
  // the one bad Free.
  DebugCapture debug;
  int notHandedOut = 0;
  service.Free(&notHandedOut);
  EXPECT_EQ(debug.Text(), "wlanapi: WlanFreeMemory of memory the service did not hand out\n");
}

}  // namespace
}  // namespace k3307::test
