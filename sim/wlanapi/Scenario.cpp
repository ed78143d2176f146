/*
 * Turns the text of a scenario into adapters with their networks, access points and failure codes,
 * and answers lookups on the result. The parser goes line by line: a section header selects or
 * creates the object that the following key=value lines change. Problems go to the complaint
 * callback with their line number and parsing continues. Once all lines are read, a final pass
 * derives the values that were not given, which is why settings in different sections may refer to
 * each other in either order.
 */
#include "sim/wlanapi/Scenario.h"

#include <objbase.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <type_traits>

#include "common/TextConversion.h"

namespace k3307::wlansim {
namespace {

// Calls whose failure can be scripted, and those of them that act on one adapter.
constexpr const char* ServiceCalls[] = {"WlanOpenHandle", "WlanCloseHandle", "WlanEnumInterfaces",
                                        "WlanGetAvailableNetworkList", "WlanGetNetworkBssList",
                                        "WlanConnect"};
// A subset of ServiceCalls: a code for one of these can be set for the whole service or for one
// adapter.
constexpr const char* InterfaceCalls[] = {"WlanGetAvailableNetworkList", "WlanGetNetworkBssList",
                                          "WlanConnect"};

bool SameWord(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts are needed because tolower is undefined for negative char values, such as UTF-8 bytes
  // where char is signed.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  std::size_t first = text.find_first_not_of(blanks);
  // A blank line has no first character to start from, so it yields an empty view.
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// A value in double quotes keeps its blanks; the quotes go.
std::string_view Unquote(std::string_view value) {
  // The size test keeps a lone quote from serving as both opening and closing quote. Only one pair
  // is removed.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
  return value;
}

// Accepts a whole value in decimal, hexadecimal (0x10 is 16) or octal (010 is 8), since base 0
// lets the prefix decide. Trailing text fails: "12k" stops at the k, so end is not at the
// terminator.
template <typename Integer>
bool ParseNumber(std::string_view value, Integer& out) {
  std::string text(value);
  // Without this test an empty value would pass as 0, because the conversion stops at once on the
  // terminator.
  if (text.empty()) return false;
  char* end = nullptr;
  // The conversion sets errno on overflow but does not clear it on success, so an old value would
  // look like a failure.
  errno = 0;
  if constexpr (std::is_signed_v<Integer>) {
    long long number = std::strtoll(text.c_str(), &end, 0);
    out = static_cast<Integer>(number);
  } else {
    // strtoull accepts a minus sign and wraps the result, so "-1" would otherwise become a huge
    // number.
    if (text[0] == '-') return false;
    unsigned long long number = std::strtoull(text.c_str(), &end, 0);
    // Converting -1 to an unsigned type gives its maximum. For a DWORD 4294967295 passes and
    // 4294967296 is refused rather than cut to 0.
    if (number > static_cast<unsigned long long>(static_cast<Integer>(-1))) return false;
    out = static_cast<Integer>(number);
  }
  return errno == 0 && *end == '\0';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// SSID octets: the value's bytes, with \xHH for any octet and \\ for a backslash.
bool ParseOctets(std::string_view value, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Anything but a backslash is taken as it stands, so UTF-8 text contributes its separate
    // bytes.
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (i + 1 < value.size() && value[i + 1] == '\\') {
      out += '\\';
      ++i;
      continue;
    }
    // Exactly two digits are read: \x414 gives the octet 0x41 and then the character 4.
    if (i + 3 < value.size() && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
      int high = HexDigit(value[i + 2]), low = HexDigit(value[i + 3]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 3;
      continue;
    }
    // A lone backslash at the end, a cut-off \x or any other escape ends here. The octets gathered
    // so far stay in out, and SsidSetting clears them.
    return false;
  }
  return true;
}

// Six octets in hexadecimal, separated by "-" or ":".
bool ParseBssid(std::string_view value, BYTE (&out)[6]) {
  // Six pairs of digits and five separators make 17 characters, which also keeps the indexes below
  // in range.
  if (value.size() != 17) return false;
  for (int i = 0; i < 6; ++i) {
    int high = HexDigit(value[i * 3]), low = HexDigit(value[i * 3 + 1]);
    if (high < 0 || low < 0) return false;
    // Octet i starts at i * 3 and its separator follows at i * 3 + 2. For the last octet that
    // would be index 17, past the end, hence i < 5.
    if (i < 5 && value[i * 3 + 2] != '-' && value[i * 3 + 2] != ':') return false;
    out[i] = static_cast<BYTE>(high * 16 + low);
  }
  return true;
}

bool ParseGuid(std::string_view value, GUID& out) {
  // CLSIDFromString needs terminated wide text, which a view does not provide.
  std::wstring text = FromUtf8(value);
  return CLSIDFromString(text.c_str(), &out) == NOERROR;
}

// Interface N is {57494649-0000-0000-0000-00000000000N} unless the scenario names one.
GUID DefaultInterfaceId(std::size_t number) {
  GUID id{0x57494649, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  // Writes the number from the last byte backwards: 300 is 0x012C, so Data4[7] gets 2C and
  // Data4[6] gets 01. Stopping at index 2 leaves the fourth group of the GUID zero.
  for (int i = 7; i >= 2 && number; --i, number >>= 8) id.Data4[i] = static_cast<BYTE>(number & 0xFF);
  return id;
}

// Holds the state of one run: the current section, the line number and the scenario being built.
// Parse moves the scenario out at the end, so an instance serves for a single call.
class Parser {
 public:
  explicit Parser(const Complaint& complain) : FComplain(complain) {}

  Scenario Parse(std::string_view text) {
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first line and hide its
    // opening bracket.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int number = 0;
    while (!text.empty()) {
      std::size_t end = text.find('\n');
      std::string_view line = Trim(text.substr(0, end));
      // The last line may lack a newline; then the rest of the text is consumed so that the loop
      // ends.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      // Counted before blank and comment lines are skipped, so that reported numbers match the
      // file.
      FLine = ++number;
      // A comment mark counts only at the start of a line; later in the line it belongs to the
      // value.
      if (line.empty() || line[0] == ';' || line[0] == '#') continue;
      if (line.front() == '[' && line.back() == ']')
        StartSection(Trim(line.substr(1, line.size() - 2)));
      else if (std::size_t equals = line.find('='); equals != std::string_view::npos)
        Setting(Trim(line.substr(0, equals)), Unquote(Trim(line.substr(equals + 1))));
      else
        Complain({"neither a [section] nor a key=value line"});
    }
    Finish();
    // A member is not moved implicitly on return, so without std::move the whole scenario would be
    // copied.
    return std::move(FScenario);
  }

 private:
  enum class Section { None, Service, Interface, Network, AccessPoint };

  // Pieces joined by appending; GCC 12 misreads the concatenation operators here.
  void Complain(std::initializer_list<std::string_view> pieces) {
    std::string problem;
    for (std::string_view piece : pieces) problem.append(piece);
    FComplain(FLine, problem);
  }

  // Each [Interface], [Network] or [AccessPoint] header adds a new object, and the last two belong
  // to the latest [Interface]. A repeated [Service] continues the same settings. After a rejected
  // header the section is None, so its settings are skipped without further complaints.
  void StartSection(std::string_view name) {
    if (SameWord(name, "Service")) {
      FSection = Section::Service;
    } else if (SameWord(name, "Interface")) {
      FSection = Section::Interface;
      FScenario.adapters.emplace_back();
      ScriptedInterface& added = FScenario.adapters.back();
      // The adapter is already in the list, so the size is its number counted from 1. Guid and
      // Description settings may replace both defaults.
      added.id = DefaultInterfaceId(FScenario.adapters.size());
      added.description = L"Scripted Wi-Fi adapter " + std::to_wstring(FScenario.adapters.size());
    } else if (SameWord(name, "Network") || SameWord(name, "AccessPoint")) {
      FSection = SameWord(name, "Network") ? Section::Network : Section::AccessPoint;
      if (FScenario.adapters.empty()) {
        Complain({"[", name, "] before any [Interface]"});
        FSection = Section::None;
      } else if (FSection == Section::Network) {
        Current().networks.emplace_back();
      } else {
        Current().accessPoints.emplace_back();
      }
    } else {
      Complain({"unknown section [", name, "]"});
      FSection = Section::None;
    }
  }

  // Needs at least one adapter. StartSection guarantees it by entering the three adapter-related
  // sections only when one exists.
  ScriptedInterface& Current() { return FScenario.adapters.back(); }

  // The handlers return whether the key is known, not whether its value was good. They complain
  // about bad values themselves, so one line does not get two reports.
  void Setting(std::string_view key, std::string_view value) {
    bool known = false;
    switch (FSection) {
      case Section::None: return;  // already reported with its section
      case Section::Service: known = ServiceSetting(key, value); break;
      case Section::Interface: known = InterfaceSetting(key, value); break;
      // The section header has just added the element, so back() is the network that this section
      // describes.
      case Section::Network: known = NetworkSetting(key, value, Current().networks.back()); break;
      case Section::AccessPoint: known = AccessPointSetting(key, value, Current().accessPoints.back()); break;
    }
    if (!known) Complain({"unknown key ", key});
  }

  bool FailureSetting(std::string_view key, std::string_view value, const auto& calls, Failures& failures) {
    std::string call;
    for (const char* name : calls)
      if (SameWord(key, name)) call = name;
    if (call.empty()) return false;
    DWORD code = 0;
    if (!ParseNumber(value, code)) {
      Complain({"the failure code of ", call, " is not a number"});
      return true;
    }
    failures[call] = code;
    return true;
  }

  bool ServiceSetting(std::string_view key, std::string_view value) {
    if (SameWord(key, "ConnectLog")) {
      FScenario.connectLog = FromUtf8(value);
      return true;
    }
    // Codes set here also cover the calls that act on an adapter, for every adapter without an
    // entry of its own.
    return FailureSetting(key, value, ServiceCalls, FScenario.failures);
  }

  bool InterfaceSetting(std::string_view key, std::string_view value) {
    ScriptedInterface& target = Current();
    if (SameWord(key, "Guid")) {
      if (!ParseGuid(value, target.id)) Complain({"Guid is not {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"});
    } else if (SameWord(key, "Description")) {
      target.description = FromUtf8(value);
    } else if (SameWord(key, "State")) {
      DWORD state = 0;
      if (ParseNumber(value, state)) {
        target.state = static_cast<WLAN_INTERFACE_STATE>(state);
        // Keeps Finish from replacing the state with one derived from the networks.
        target.stateGiven = true;
      } else {
        Complain({"State is not a number"});
      }
    } else {
      // Only InterfaceCalls are known here, so WlanOpenHandle under [Interface] is reported as an
      // unknown key.
      return FailureSetting(key, value, InterfaceCalls, target.failures);
    }
    return true;
  }

  // Handles the two SSID keys that networks and access points share; false means the key is
  // neither, and the caller tries its own.
  bool SsidSetting(std::string_view key, std::string_view value, std::string& ssid, ULONG& length) {
    if (SameWord(key, "SSID")) {
      if (!ParseOctets(value, ssid)) {
        Complain({"SSID has an escape other than \\xHH or \\\\"});
        ssid.clear();
      }
      if (ssid.size() > DOT11_SSID_MAX_LENGTH) {
        Complain({"SSID has more than 32 octets; the rest is dropped"});
        ssid.resize(DOT11_SSID_MAX_LENGTH);
      }
      // SSID resets the length to the octets held, so a deliberate mismatch needs SSIDLength after
      // it: SSID=Home and then SSIDLength=40 reports 40, while the reverse order reports 4.
      length = static_cast<ULONG>(ssid.size());
      return true;
    }
    if (SameWord(key, "SSIDLength")) {
      if (!ParseNumber(value, length)) Complain({"SSIDLength is not a number"});
      return true;
    }
    return false;
  }

  template <typename Integer>
  void Number(std::string_view key, std::string_view value, Integer& out) {
    if (!ParseNumber(value, out)) Complain({key, " is not a number"});
  }

  void BssType(std::string_view key, std::string_view value, DOT11_BSS_TYPE& out) {
    // Read into a local first, so a bad value leaves the default or earlier type in place.
    DWORD type = 0;
    if (ParseNumber(value, type) && type >= 1 && type <= 3)
      out = static_cast<DOT11_BSS_TYPE>(type);
    else
      Complain({key, " is not 1, 2 or 3"});
  }

  bool NetworkSetting(std::string_view key, std::string_view value, ScriptedNetwork& network) {
    if (SsidSetting(key, value, network.ssid, network.ssidLength)) return true;
    if (SameWord(key, "Flags")) Number(key, value, network.flags);
    else if (SameWord(key, "SignalQuality")) Number(key, value, network.signalQuality);
    else if (SameWord(key, "AuthAlgorithm")) Number(key, value, network.authAlgorithm);
    else if (SameWord(key, "CipherAlgorithm")) Number(key, value, network.cipherAlgorithm);
    else if (SameWord(key, "Profile")) network.profile = FromUtf8(value);
    else if (SameWord(key, "BssType")) BssType(key, value, network.bssType);
    else if (SameWord(key, "Connectable")) Flag(key, value, network.connectable);
    else if (SameWord(key, "SecurityEnabled")) {
      Flag(key, value, network.securityEnabled);
      // Tells Finish not to derive security from the authentication algorithm.
      network.securityGiven = true;
    } else return false;
    return true;
  }

  bool AccessPointSetting(std::string_view key, std::string_view value, ScriptedAccessPoint& accessPoint) {
    if (SsidSetting(key, value, accessPoint.ssid, accessPoint.ssidLength)) return true;
    if (SameWord(key, "BSSID")) {
      if (!ParseBssid(value, accessPoint.bssid)) Complain({"BSSID is not six hexadecimal octets"});
    } else if (SameWord(key, "LinkQuality")) Number(key, value, accessPoint.linkQuality);
    else if (SameWord(key, "BssType")) BssType(key, value, accessPoint.bssType);
    else if (SameWord(key, "Frequency")) Number(key, value, accessPoint.frequencyKhz);
    else if (SameWord(key, "Rssi")) {
      Number(key, value, accessPoint.rssi);
      // Tells Finish not to derive the signal strength from the link quality.
      accessPoint.rssiGiven = true;
    } else return false;
    return true;
  }

  void Flag(std::string_view key, std::string_view value, bool& out) {
    DWORD number = 0;
    if (ParseNumber(value, number) && number <= 1)
      out = number != 0;
    else
      Complain({key, " is not 0 or 1"});
  }

  // Values that follow from others unless the scenario gives them.
  void Finish() {
    for (ScriptedInterface& adapter : FScenario.adapters) {
      // Counted per adapter and by octets alone; claimed lengths and BSS types do not separate
      // access points.
      std::map<std::string, ULONG> accessPointsBySsid;
      for (const ScriptedAccessPoint& accessPoint : adapter.accessPoints) ++accessPointsBySsid[accessPoint.ssid];
      bool connected = false;
      for (ScriptedNetwork& network : adapter.networks) {
        if (!network.securityGiven) network.securityEnabled = network.authAlgorithm != DOT11_AUTH_ALGO_80211_OPEN;
        // One network with flag bit 0 is enough: flags 0x3 mark the adapter as connected, 0x2 does
        // not.
        connected = connected || (network.flags & 0x1) != 0;
        auto count = accessPointsBySsid.find(network.ssid);
        network.accessPoints = count == accessPointsBySsid.end() ? 0 : count->second;
      }
      if (!adapter.stateGiven)
        adapter.state = connected ? wlan_interface_state_connected : wlan_interface_state_disconnected;
      // Maps quality 0 to 100 onto -100 to -50 dBm: 80 gives -60, and 75 gives -63 because the
      // division drops the remainder.
      for (ScriptedAccessPoint& accessPoint : adapter.accessPoints)
        if (!accessPoint.rssiGiven) accessPoint.rssi = -100 + static_cast<LONG>(accessPoint.linkQuality) / 2;
    }
  }

  // A reference, so the callback must outlive the parser; ParseScenario uses its parser within a
  // single expression.
  const Complaint& FComplain;
  Scenario FScenario;
  Section FSection = Section::None;
  int FLine = 0;
};

}  // namespace

DWORD Scenario::Failure(const char* call, const ScriptedInterface* adapter) const {
  if (adapter) {
    // An adapter's entry counts even when its code is 0. With WlanConnect=5 under [Service] and
    // WlanConnect=0 under [Interface], that adapter still accepts connections.
    auto own = adapter->failures.find(call);
    if (own != adapter->failures.end()) return own->second;
  }
  auto found = failures.find(call);
  return found == failures.end() ? 0 : found->second;
}

// Returns the first match if two adapters share a GUID. The pointer refers into the adapters
// vector and is valid only while the scenario lives and that vector is unchanged.
const ScriptedInterface* Scenario::FindInterface(const GUID& id) const {
  for (const ScriptedInterface& adapter : adapters)
    if (IsEqualGUID(adapter.id, id)) return &adapter;
  return nullptr;
}

std::wstring Scenario::ConnectLogPath() const {
  // A colon in second place or two leading backslashes count as absolute. Any other name is joined
  // to the directory, unless that is empty. The size test guards both indexes.
  bool absolute = connectLog.size() >= 2 && (connectLog[1] == L':' || (connectLog[0] == L'\\' && connectLog[1] == L'\\'));
  return absolute || directory.empty() ? connectLog : directory + L"\\" + connectLog;
}

// Leaves directory empty, as the text does not say where it came from; the loader fills it in.
Scenario ParseScenario(std::string_view text, const Complaint& complain) {
  return Parser(complain).Parse(text);
}

}  // namespace k3307::wlansim
