/*
 * Prepares a simulated portable device for one test and reads back what the simulation recorded.
 * Setup calls change the lists of devices and failures in memory, and after each change the whole
 * settings file is written again; its path reaches the simulation through an environment variable.
 * One numbering from 1 links a device's settings section, its folder, its object table and its
 * device identifier. A file placed by a test is made known by opening the device once, after which
 * the object table and the journal can be read from disk.
 */
#include "tests/devicelink/SimulatedTablet.h"

#include <windows.h>
#include <objbase.h>

#include <sstream>

#include "common/TextConversion.h"
#include "devicelink/PortableDevices.h"

namespace k3307::test {
namespace {

constexpr wchar_t EnvironmentName[] = L"K3307_TABLET_SIM";

std::vector<std::wstring> Lines(const std::string& text) {
  std::vector<std::wstring> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(FromUtf8(line));
  return lines;
}

// getline yields no field after a final tab, so that empty field is added by hand: "a" and a tab
// give "a" and "". Objects depends on this, as it accepts exactly five fields.
std::vector<std::wstring> Tabs(const std::wstring& line) {
  std::vector<std::wstring> fields;
  std::wstringstream in(line);
  std::wstring field;
  while (std::getline(in, field, L'\t')) fields.push_back(field);
  if (!line.empty() && line.back() == L'\t') fields.emplace_back();
  return fields;
}

}  // namespace

// With an empty subfolder the loop runs once, on the temporary folder itself. For a\b it makes a
// and then a\b, since CreateDirectoryW makes one level at a time.
SimulatedTablet::SimulatedTablet(const std::wstring& subfolder)
    : FBase(subfolder.empty() ? FDir.Path() : FDir.File(subfolder)) {
  // Each level of the subfolder in turn.
  for (std::size_t slash = FDir.Path().size(); slash != std::wstring::npos; slash = FBase.find(L'\\', slash + 1))
    CreateDirectoryW(FBase.substr(0, FBase.find(L'\\', slash + 1)).c_str(), nullptr);
  WriteSettings();
  SetEnvironmentVariableW(EnvironmentName, Scratch(L"TabletSim.ini").c_str());
}

SimulatedTablet::~SimulatedTablet() { SetEnvironmentVariableW(EnvironmentName, nullptr); }

// The size after the push is the new device's number, so the first one is 1 and matches [Device1]
// and tablet1.
int SimulatedTablet::AddDevice(const DeviceSetup& setup) {
  FDevices.push_back(setup);
  WriteSettings();
  return static_cast<int>(FDevices.size());
}

void SimulatedTablet::Fail(const std::wstring& operation, const std::wstring& rule) {
  FFailures.emplace_back(operation, rule);
  WriteSettings();
}

void SimulatedTablet::ClearFailures() {
  FFailures.clear();
  WriteSettings();
}

std::wstring SimulatedTablet::Folder(int device) const {
  return Scratch(L"tablet" + std::to_wstring(device));
}

void SimulatedTablet::WriteSettings() const {
  std::wstring text = L"[Tablet]\r\nDevices=" + std::to_wstring(FDevices.size()) + L"\r\nJournal=journal.log\r\n";
  for (std::size_t i = 0; i < FDevices.size(); ++i) {
    const DeviceSetup& device = FDevices[i];
    text += L"[Device" + std::to_wstring(i + 1) + L"]\r\nFriendlyName=" + device.FriendlyName +
            L"\r\nRootName=" + device.RootName + L"\r\nFolder=tablet" + std::to_wstring(i + 1) +
            L"\r\nReadOnly=" + (device.ReadOnly ? L"Y" : L"N") + L"\r\n";
    // A buffer size of 0 is still written, because the optional holds a value, while a DeepTree of
    // 0 leaves its key out.
    if (device.BufferBytes) text += L"BufferSize=" + std::to_wstring(*device.BufferBytes) + L"\r\n";
    if (device.CyclicTree) text += L"CyclicTree=Y\r\n";
    if (device.DeepTree) text += L"DeepTree=" + std::to_wstring(device.DeepTree) + L"\r\n";
    if (device.MediaObjects) text += L"MediaObjects=" + std::to_wstring(*device.MediaObjects) + L"\r\n";
    if (device.RefuseRenames) text += L"RefuseRenames=Y\r\n";
    if (device.EndlessListing) text += L"EndlessListing=Y\r\n";
  }
  text += L"[Failures]\r\n";
  for (const auto& [operation, rule] : FFailures) text += operation + L"=" + rule + L"\r\n";
  WriteFileBytes(Scratch(L"TabletSim.ini"), ToAnsi(text));
}

// Only the device's own folder is made here, and finding it there already does no harm. A name
// with a subfolder needs that subfolder to exist beforehand.
void SimulatedTablet::PutFile(const std::wstring& name, const std::string& bytes, int device) const {
  CreateDirectoryW(Folder(device).c_str(), nullptr);
  WriteFileBytes(Folder(device) + L"\\" + name, bytes);
  Look(device);
}

// Lets the tablet look at its folder (an open and its content, as a client with no name),
// so that its table lists what a test put there.
void SimulatedTablet::Look(int device) const {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  IPortableDevice* opened = nullptr;
  IPortableDeviceValues* client = nullptr;
  if (SUCCEEDED(CoCreateInstance(wpd::CLSID_PortableDeviceFTM, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&opened))) &&
      SUCCEEDED(CoCreateInstance(wpd::CLSID_PortableDeviceValues, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(&client)))) {
    client->SetUnsignedIntegerValue(wpd::WPD_CLIENT_DESIRED_ACCESS, GENERIC_READ);
    IPortableDeviceContent* content = nullptr;
    if (SUCCEEDED(opened->Open((L"\\\\?\\k3307sim#tablet" + std::to_wstring(device)).c_str(), client)) &&
        SUCCEEDED(opened->Content(&content)))
      content->Release();
  }
  // Either pointer is still null if its creation failed. Both are released before COM is shut down
  // for this call.
  if (client) client->Release();
  if (opened) opened->Release();
  CoUninitialize();
}

std::vector<SimulatedTablet::Object> SimulatedTablet::Objects(int device) const {
  std::vector<Object> objects;
  for (const auto& line : Lines(ReadFileBytes(Folder(device) + L".objects"))) {
    auto fields = Tabs(line);
    // Skipping lines of any other length keeps the indexes 0 to 4 valid.
    if (fields.size() != 5) continue;
    objects.push_back({fields[0], fields[1], fields[2], fields[3], Folder(device) + L"\\" + fields[4]});
  }
  return objects;
}

std::vector<std::wstring> SimulatedTablet::JournalLines() const {
  return Lines(ReadFileBytes(Scratch(L"journal.log")));
}

}  // namespace k3307::test
