/*
 * Finds the scenario file and keeps its parsed form in memory, reading it again only when its
 * path, existence, size or write time has changed. Callers share an immutable scenario, so one
 * that is already in use stays intact when a newer one replaces it in the cache.
 */
#include "sim/wlanapi/ScenarioFile.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "common/DebugOutput.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

namespace k3307::wlansim {
namespace {

std::wstring ScenarioPath() {
  wchar_t path[MAX_PATH] = {};
  DWORD length = GetEnvironmentVariableW(ScenarioVariable, path, MAX_PATH);
  // For a value that does not fit, the call returns the size needed, which is at least MAX_PATH,
  // so an overlong path falls back to the default just as an unset variable does.
  if (length > 0 && length < MAX_PATH) return path;
  return OwnModuleDirectory() + L"\\" + DefaultScenarioName;
}

struct FileStamp {
  std::wstring path;
  bool exists = false;
  ULONGLONG size = 0;
  ULONGLONG written = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::wstring& path) {
  FileStamp stamp{path};
  WIN32_FILE_ATTRIBUTE_DATA data;
  // A missing file yields a stamp with only its path, so the empty scenario stays cached until the
  // file appears.
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return stamp;
  stamp.exists = true;
  stamp.size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  stamp.written = (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
  return stamp;
}

std::shared_ptr<const Scenario> Load(const FileStamp& stamp) {
  std::string where = ToAnsi(stamp.path);
  auto complain = [&](int line, const std::string& problem) {
    DebugOut(Format("wlanapi: %s(%d): %s\n", where.c_str(), line, problem.c_str()));
  };
  std::ifstream in(std::filesystem::path(stamp.path), std::ios::binary);
  // A file can exist and still not open, hence both tests; either way the service runs without
  // adapters.
  if (!stamp.exists || !in) {
    DebugOut(Format("wlanapi: no scenario at %s; the service has no interface\n", where.c_str()));
    auto empty = std::make_shared<Scenario>();
    empty->directory = DirectoryOf(stamp.path);
    return empty;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto scenario = std::make_shared<Scenario>(ParseScenario(text.str(), complain));
  scenario->directory = DirectoryOf(stamp.path);
  return scenario;
}

}  // namespace

std::shared_ptr<const Scenario> CurrentScenario() {
  static std::mutex lock;
  static FileStamp loadedStamp;
  static std::shared_ptr<const Scenario> loaded;

  // The stamp is taken before the file is read, so a write that comes later changes the next stamp
  // and causes another load.
  FileStamp stamp = StampOf(ScenarioPath());
  std::lock_guard<std::mutex> hold(lock);
  if (!loaded || !(stamp == loadedStamp)) {
    // The stamp is stored only after Load returns; if it throws, the next call tries again.
    loaded = Load(stamp);
    loadedStamp = stamp;
  }
  return loaded;
}

}  // namespace k3307::wlansim
