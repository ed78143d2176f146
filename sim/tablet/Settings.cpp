/*
 * Finds the simulator's ini file, reads it into a Settings object and decides call by call which
 * operations are to fail. Current is the way in: it locates the file, compares its path, time and
 * size with those of the last load, and parses it anew when they differ. After construction only
 * the call counters change, under FLock. Failure looks for a rule for the operation, first among
 * the device's own and then among the general ones, and weighs it against the number of earlier
 * calls.
 */
#include "sim/tablet/Settings.h"

#include <shlwapi.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "common/ProgramDirectory.h"

namespace k3307::tablet {
namespace {

constexpr wchar_t EnvironmentName[] = L"K3307_TABLET_SIM";
constexpr wchar_t FileName[] = L"TabletSim.ini";
constexpr wchar_t TabletSection[] = L"Tablet";
constexpr wchar_t FailuresSection[] = L"Failures";
constexpr DWORD DefaultBufferBytes = 256 * 1024;
constexpr wchar_t DefaultStorageName[] = L"Internal storage";

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

std::wstring Trim(const std::wstring& text) {
  auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::wstring DirectoryOf(const std::wstring& path) {
  auto slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::wstring FullPath(const std::wstring& base, const std::wstring& path) {
  std::wstring joined = PathIsRelativeW(path.c_str()) ? base + L"\\" + path : path;
  wchar_t full[MAX_PATH * 4] = {};
  DWORD length = GetFullPathNameW(joined.c_str(), static_cast<DWORD>(std::size(full)), full, nullptr);
  // A length of zero means failure, and one not below the buffer's size is the length that would
  // have been needed; in both cases the joined but unresolved path is returned.
  return length > 0 && length < std::size(full) ? std::wstring(full, length) : joined;
}

// A missing key gives the fallback, but a key with nothing after the equals sign gives an empty
// string. Values over 1023 characters are cut.
std::wstring ReadString(const std::wstring& file, const std::wstring& section, const wchar_t* key,
                        const std::wstring& fallback = L"") {
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(section.c_str(), key, fallback.c_str(), value,
                           static_cast<DWORD>(std::size(value)), file.c_str());
  return value;
}

// Every key=value line of a section, keys in lower case.
std::map<std::wstring, std::wstring> ReadSection(const std::wstring& file, const std::wstring& section) {
  std::vector<wchar_t> buffer(32 * 1024);
  DWORD length = GetPrivateProfileSectionW(section.c_str(), buffer.data(),
                                           static_cast<DWORD>(buffer.size()), file.c_str());
  std::map<std::wstring, std::wstring> entries;
  // The section arrives as consecutive strings, each with its own terminator and an empty one at
  // the end; either bound stops the walk.
  for (const wchar_t* line = buffer.data(); line < buffer.data() + length && *line;
       line += std::wcslen(line) + 1) {
    std::wstring text = line;
    auto equals = text.find(L'=');
    if (equals == std::wstring::npos || text[0] == L';') continue;
    // Of two lines with the same key the later wins. "Values.Set = 0x80004005, 2" becomes the key
    // "values.set" with the value "0x80004005, 2".
    entries[Lower(Trim(text.substr(0, equals)))] = Trim(text.substr(equals + 1));
  }
  return entries;
}

bool IsYes(const std::wstring& value) {
  std::wstring lower = Lower(value);
  return lower == L"y" || lower == L"yes" || lower == L"1" || lower == L"true";
}

struct CacheKey {
  std::wstring Path;
  FILETIME Written = {};
  DWORD Size = 0;
  bool operator==(const CacheKey& other) const {
    return Path == other.Path && CompareFileTime(&Written, &other.Written) == 0 && Size == other.Size;
  }
};

// A file that cannot be queried keeps a zero time and size, so one that appears or vanishes at the
// same path yields a different key and a reload.
CacheKey KeyOf(const std::wstring& path) {
  CacheKey key{path};
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!path.empty() && GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    key.Written = data.ftLastWriteTime;
    key.Size = data.nFileSizeLow;
  }
  return key;
}

}  // namespace

std::wstring Settings::Locate() {
  wchar_t named[MAX_PATH * 4] = {};
  DWORD length = GetEnvironmentVariableW(EnvironmentName, named, static_cast<DWORD>(std::size(named)));
  if (length > 0 && length < std::size(named)) return FullPath(ProgramDirectory(), named);
  std::wstring beside = ProgramDirectory() + L"\\" + FileName;
  return GetFileAttributesW(beside.c_str()) != INVALID_FILE_ATTRIBUTES ? beside : L"";
}

// Clients that still hold the previous object keep its devices and counts after a reload; the new
// object starts with no calls counted. The static lock makes the comparison and the replacement
// one step for concurrent callers.
std::shared_ptr<Settings> Settings::Current() {
  static std::mutex lock;
  static CacheKey cachedKey;
  static std::shared_ptr<Settings> cached;
  CacheKey key = KeyOf(Locate());
  std::lock_guard<std::mutex> hold(lock);
  if (!cached || !(key == cachedKey)) {
    cached.reset(new Settings(key.Path));
    cachedKey = key;
  }
  return cached;
}

Settings::Settings(const std::wstring& path) {
  if (path.empty() || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  const std::wstring base = DirectoryOf(path);

  std::wstring journal = ReadString(path, TabletSection, L"Journal");
  if (!journal.empty()) FJournalPath = FullPath(base, journal);
  std::wstring reported = ReadString(path, TabletSection, L"ReportedDeviceCount");
  if (!reported.empty()) FReportedDeviceCount = std::wcstoul(reported.c_str(), nullptr, 0);
  FFailures = ReadSection(path, FailuresSection);

  int count = GetPrivateProfileIntW(TabletSection, L"Devices", 0, path.c_str());
  for (int index = 1; index <= count; ++index) {
    std::wstring section = L"Device" + std::to_wstring(index);
    DeviceSettings device;
    device.Index = index;
    device.Id = ReadString(path, section, L"Id", L"\\\\?\\k3307sim#tablet" + std::to_wstring(index));
    device.FriendlyName = ReadString(path, section, L"FriendlyName");
    device.RootName = ReadString(path, section, L"RootName", device.FriendlyName);
    device.StorageName = ReadString(path, section, L"StorageName", DefaultStorageName);
    device.Folder = FullPath(base, ReadString(path, section, L"Folder", L"tablet" + std::to_wstring(index)));
    device.ReadOnly = IsYes(ReadString(path, section, L"ReadOnly"));
    device.BufferBytes = GetPrivateProfileIntW(section.c_str(), L"BufferSize", DefaultBufferBytes, path.c_str());
    device.CyclicTree = IsYes(ReadString(path, section, L"CyclicTree"));
    device.DeepTree = GetPrivateProfileIntW(section.c_str(), L"DeepTree", 0, path.c_str());
    std::wstring media = ReadString(path, section, L"MediaObjects");
    device.RefuseRenames = IsYes(ReadString(path, section, L"RefuseRenames"));
    device.EndlessListing = IsYes(ReadString(path, section, L"EndlessListing"));
    if (!media.empty()) device.MediaObjects = std::wcstoul(media.c_str(), nullptr, 10);
    device.Failures = ReadSection(path, section);
    FDevices.push_back(std::move(device));
  }
}

// Ids are compared exactly, case included. The pointer leads into FDevices and lasts only as long
// as this Settings object.
const DeviceSettings* Settings::Device(const std::wstring& id) const {
  for (const auto& device : FDevices)
    if (device.Id == id) return &device;
  return nullptr;
}

// With operation "Properties.GetValues" and detail "DEVICE" the order is: the device's narrowed
// rule, its plain rule, the general narrowed rule, the general plain rule. The first match decides
// alone, even when it lets the call succeed.
Injected Settings::Failure(const std::wstring& operation, const std::wstring& detail,
                           const DeviceSettings* device) const {
  std::vector<std::wstring> names;
  if (!detail.empty()) names.push_back(Lower(operation + L"." + detail));
  names.push_back(Lower(operation));

  const std::map<std::wstring, std::wstring>* tables[] = {device ? &device->Failures : nullptr, &FFailures};
  for (const auto* table : tables) {
    if (!table) continue;
    for (const auto& name : names) {
      auto found = table->find(name);
      if (found == table->end()) continue;
      std::wstring rule = Lower(found->second);
      // Counts belong to the rule that matched: a rule of device 2 counts under "#2" plus its
      // name, a general one under "*" plus its name, where the calls of different devices add up.
      std::wstring counted = (table == &FFailures ? L"*" : L"#" + std::to_wstring(device->Index)) + name;
      unsigned calls;
      {
        std::lock_guard<std::mutex> hold(FLock);
        calls = FCalls[counted]++;
      }
      // "result[,calls that succeed first[,calls that fail then]]"
      auto comma = rule.find(L',');
      wchar_t* rest = nullptr;
      unsigned succeedFirst = 0;
      unsigned failing = UINT_MAX;
      if (comma != std::wstring::npos) {
        succeedFirst = std::wcstoul(rule.c_str() + comma + 1, &rest, 0);
        if (rest && *rest == L',') failing = std::wcstoul(rest + 1, nullptr, 0);
      }
      // For "0x80004005,2,1" the counts 0 and 1 pass, count 2 fails because 2 - 2 is below 1, and
      // count 3 passes again. Testing calls < succeedFirst first keeps the unsigned subtraction
      // from wrapping round.
      if (calls < succeedFirst || calls - succeedFirst >= failing) return {};
      std::wstring result = Trim(rule.substr(0, comma));
      if (result == L"null") return {S_OK, true};
      if (result == L"unplug") return {HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED), false, true};
      return {static_cast<HRESULT>(std::wcstoul(result.c_str(), nullptr, 0)), false};
    }
  }
  return {};
}

}  // namespace k3307::tablet
