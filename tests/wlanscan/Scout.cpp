/*
 * Connects the scanner tests to the staged library and its scripted service. Scout binds the three
 * exports, the text builders write the scenario the service reads, and Records turns a scanned
 * list into values that can be compared and printed. ScoutTest checks the binding before each test
 * and looks for leftover handles and memory after it.
 */
#include "tests/wlanscan/Scout.h"

#include <windows.h>

#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"
#include "common/TextConversion.h"

namespace k3307::test {

// Binds once, on the first call. If the library does not load, the three pointers stay null and
// SetUp reports it, so a test body never calls through them.
const Scout& Scout::Get() {
  static const Scout scout = [] {
    Scout bound;
    HMODULE library = LoadStagedLibrary(L"WlanScout.dll");
    if (!library) return bound;
    bound.Scan = Resolve<ScanProc>(library, "Scan");
    bound.ConnetWithSSID = Resolve<ConnetWithSSIDProc>(library, "ConnetWithSSID");
    bound.TestAdd = Resolve<TestAddProc>(library, "TestAdd");
    return bound;
  }();
  return scout;
}

// GoogleTest finds this by its name and argument type and uses it in failure messages. Octets
// print in decimal, so 0x1A shows as 26, and -1 marks a record without an access point.
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << "{\"" << ToAnsi(seen.ssid) << "\" mac";
  for (int octet : seen.mac) *out << ' ' << octet;
  *out << " link " << seen.linkQuality << " signal " << seen.signalQuality
       << (seen.connected ? " connected" : " not connected") << " \"" << ToAnsi(seen.auth) << "\"}";
}

// Copies every field, so the result outlives the next Scan, which replaces the list's records.
std::vector<Seen> Records(const WlanNetworkList& list) {
  std::vector<Seen> seen;
  // Walked as the bridge walks it: the pointers between the first and one past the last.
  for (auto record = list.data(); record != list.data() + list.size(); ++record) {
    const WlanNetworkInfo& info = **record;
    // The values follow the field order of Seen. The empty braces make the MAC zeros, not its
    // default of -1, until the loop fills it.
    Seen one{info.SSID, {}, info.LinkQuality, info.SignalQuality, info.Connected, info.AuthAlgorithm};
    for (std::size_t i = 0; i < WlanMacOctets; ++i) one.mac[i] = info.MAC[i];
    seen.push_back(one);
  }
  return seen;
}

std::string Interface(const std::string& extra) { return "[Interface]\n" + extra; }

std::string Network(const std::string& ssid, unsigned flags, unsigned signal, unsigned long auth,
                    const std::string& profile, const std::string& extra) {
  // The extra lines come last so that they still fall in this section; each needs its own newline.
  return Format("[Network]\nSSID=\"%s\"\nFlags=%u\nSignalQuality=%u\nAuthAlgorithm=%lu\nProfile=%s\n",
                ssid.c_str(), flags, signal, auth, profile.c_str()) +
         extra;
}

std::string AccessPoint(const std::string& ssid, const std::string& bssid, unsigned quality) {
  return Format("[AccessPoint]\nSSID=\"%s\"\nBSSID=%s\nLinkQuality=%u\n", ssid.c_str(), bssid.c_str(), quality);
}

void ScoutTest::SetUp() {
  ASSERT_TRUE(scout.Scan && scout.ConnetWithSSID && scout.TestAdd) << "WlanScout.dll or an export is missing";
  std::wstring service = ScriptedWlanService::LoadedPath();
  // The path is compared without regard to case, as Windows treats paths. A failure here keeps the
  // test body from running against the system's own WLAN service.
  ASSERT_EQ(_wcsicmp(service.c_str(), (StageDirectory() + L"\\wlanapi.dll").c_str()), 0)
      << "the scanner must use the staged scripted service, not " << ToAnsi(service);
}

// Runs even when a test body stops at a failed assertion, so leaks on that path show up too.
void ScoutTest::TearDown() {
  EXPECT_EQ(ScriptedWlanService::OpenHandles(), 0u) << "a WLAN handle was left open";
  EXPECT_EQ(ScriptedWlanService::LiveBlocks(), 0u) << "WLAN memory was not freed";
}

}  // namespace k3307::test
