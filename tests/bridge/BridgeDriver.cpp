// Drives BridgeInterface.dll from beside it, as builder does: loads it by full path, then
// calls the exports named on the command line in order and appends one result line per
// call to "driver.out" beside it (UTF-8). Tests run it in a folder holding exactly the
// libraries a case needs, and read its debugger output and message boxes from outside.
//
//   init | check | getdevices | startap | stopap | softap SSID KEY   ("(null)": a null text)
//   wifi SSID PASSWORD AUTH FLAG | status | android | displayoff | splash PATH | systemid
//   loaded MODULE | registrations | env NAME VALUE | file NAME
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

#include "bridge/BridgeExports.h"
#include "common/DebugOutput.h"
#include "common/LibraryBinding.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"
#include "tests/support/TestPaths.h"

namespace {

using namespace k3307;
using namespace k3307::bridge;

HMODULE bridgeLibrary = nullptr;
int broadcastRegistrations = 0;
std::ofstream out;

// Flushed after each line, so the results so far are on disk even if a later call crashes or never
// returns.
void Result(const std::string& line) {
  out << line << "\n";
  out.flush();
}

// Looks the export up only when an operation needs it, so a library lacking some exports can still
// be driven through the others. A missing one is recorded and ends the run with exit code 3.
template <typename Proc>
Proc Export(const char* name) {
  auto proc = Resolve<Proc>(bridgeLibrary, name);
  if (!proc) {
    Result(std::string("missing export ") + name);
    std::exit(3);
  }
  return proc;
}

// Counts the bridge's registrations of the board's message name: a hook in the bridge's
// import table, so only its own calls are seen.
bool IsBroadcastName(const wchar_t* name) {
  return reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::wcscmp(name, L"WM_TAVI_BROADCAST_MESSAGE") == 0;
}

// Passes the call on to the real function, so the bridge gets a genuine message number. The
// driver's own import table is not hooked, so this call does not come back here.
UINT WINAPI CountingRegisterW(const wchar_t* name) {
  if (IsBroadcastName(name)) ++broadcastRegistrations;
  return RegisterWindowMessageW(name);
}

UINT WINAPI CountingRegisterA(const char* name) {
  // A value up to 0xFFFF may be an atom instead of a pointer, and reading it as text would fault.
  if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::strcmp(name, "WM_TAVI_BROADCAST_MESSAGE") == 0)
    ++broadcastRegistrations;
  return RegisterWindowMessageA(name);
}

// Walks the module's import descriptors to those of the given library and replaces the address
// slot of the named function. Calls the module makes through that slot then reach the replacement,
// while other modules keep the real function. Addresses obtained through GetProcAddress are not
// affected.
void HookImport(HMODULE module, const char* library, const char* function, void* replacement) {
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!directory.VirtualAddress) return;
  for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       entry->Name; ++entry) {
    if (_stricmp(reinterpret_cast<char*>(base + entry->Name), library) != 0) continue;
    DWORD namesOffset = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + namesOffset);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    // Names and slots are parallel arrays: the entry at index 5 of one belongs to index 5 of the
    // other, so both pointers must advance together. The loader has filled the slots with
    // addresses, which is why the names are read from their own table.
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by ordinal has no name record; its value must not be followed as an offset.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<char*>(byName->Name), function) != 0) continue;
      DWORD old = 0;
      // The import table may lie in read-only memory, so the slot is made writable for this one
      // store and then gets its former protection back.
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
    }
  }
}

// "(null)" on the command line stands for a null text.
const wchar_t* TextOrNull(const std::wstring& text) { return text == L"(null)" ? nullptr : text.c_str(); }

// The export is resolved while the argument is evaluated, before the clock starts, so the time
// covers the call alone. Unsigned subtraction survives the wrap of GetTickCount: from 0xFFFFFFF0
// to 0x10 gives 32 ms.
template <typename Call>
std::string Timed(const char* name, Call call) {
  DWORD start = GetTickCount();
  call();
  return Format("%s ms=%lu", name, GetTickCount() - start);
}

// Keeps a file's content on one line of driver.out, so that each result remains one line: a CR LF
// pair becomes the four characters \r\n.
std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\n') escaped += "\\n";
    else if (c == '\r') escaped += "\\r";
    else escaped += c;
  }
  return escaped;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring folder = ProgramDirectory();
  // Append mode keeps the results of earlier runs in the same folder; binary mode keeps line ends
  // as a bare LF.
  out.open(std::filesystem::path(folder + L"\\driver.out"), std::ios::binary | std::ios::app);
  bridgeLibrary = LoadLibraryW((folder + L"\\BridgeInterface.dll").c_str());
  if (!bridgeLibrary) {
    Result("BridgeInterface.dll not loaded");
    return 3;
  }
  // The hooks go in once the library is loaded, so registrations made while it was loading are not
  // counted.
  HookImport(bridgeLibrary, "user32.dll", "RegisterWindowMessageW", reinterpret_cast<void*>(&CountingRegisterW));
  HookImport(bridgeLibrary, "user32.dll", "RegisterWindowMessageA", reinterpret_cast<void*>(&CountingRegisterA));

  for (int i = 1; i < argc; ++i) {
    std::wstring op = argv[i];
    // Takes the following argument and moves the loop past it, so that it is not read as an
    // operation. When the command line has ended it gives an empty text.
    auto next = [&]() -> std::wstring { return i + 1 < argc ? argv[++i] : L""; };
    if (op == L"init") {
      Result(Format("InitInterface=%d", Export<InitInterfaceProc>("InitInterface")() ? 1 : 0));
    } else if (op == L"check") {
      // The filler shows whether the export wrote to a buffer: "untouched" in the result means
      // that it did not.
      wchar_t ssid[256] = L"untouched";
      wchar_t authentication[256] = L"untouched";
      bool found = Export<CheckWiFiConnectionProc>("CheckWiFiConnection")(ssid, authentication);
      Result(Format("CheckWiFiConnection=%d ssid=", found ? 1 : 0) + ToUtf8(ssid) + " auth=" + ToUtf8(authentication));
    } else if (op == L"checkleast") {
      // Buffers of the least declared size, each followed by a guard unit that must survive.
      constexpr std::size_t Units = CheckWiFiConnectionBufferUnits;
      // The guard is the unit at index Units, one past what the export may use; a change there
      // means that it wrote too far.
      wchar_t ssid[Units + 1], authentication[Units + 1];
      std::fill(std::begin(ssid), std::end(ssid), L'#');
      std::fill(std::begin(authentication), std::end(authentication), L'#');
      bool found = Export<CheckWiFiConnectionProc>("CheckWiFiConnection")(ssid, authentication);
      bool guarded = ssid[Units] == L'#' && authentication[Units] == L'#';
      Result(Format("CheckWiFiConnection=%d ssid=", found ? 1 : 0) + ToUtf8(ssid) +
             (guarded ? " guards kept" : " guards overwritten"));
    } else if (op == L"getdevices") {
      Result(Timed("ExecGetDevices", Export<ExecGetDevicesProc>("ExecGetDevices")));
    } else if (op == L"startap") {
      Result(Timed("ExecStartSoftAP", Export<ExecStartSoftAPProc>("ExecStartSoftAP")));
    } else if (op == L"stopap") {
      Result(Timed("ExecStopSoftAP", Export<ExecStopSoftAPProc>("ExecStopSoftAP")));
    } else if (op == L"softap") {
      // Fetched into named variables one by one, since the order in which function arguments are
      // evaluated is not fixed and the texts could be swapped. The variables also keep the texts
      // alive during the call.
      std::wstring ssid = next();
      std::wstring key = next();
      Result(Format("SetSoftAPInfo=%d", Export<SetSoftAPInfoProc>("SetSoftAPInfo")(TextOrNull(ssid), TextOrNull(key))));
    } else if (op == L"wifi") {
      std::wstring ssid = next();
      std::wstring password = next();
      std::wstring authentication = next();
      // Base 0 accepts decimal, hex and octal: "16" and "0x10" both give 16. A missing argument
      // gives 0.
      auto flag = static_cast<std::uint32_t>(std::wcstoul(next().c_str(), nullptr, 0));
      Export<SetCurrentWiFiInfoProc>("SetCurrentWiFiInfo")(TextOrNull(ssid), TextOrNull(password),
                                                           TextOrNull(authentication), flag);
      Result("SetCurrentWiFiInfo");
    } else if (op == L"status") {
      Result(Format("GetDeviceStatus=%lu", static_cast<unsigned long>(Export<GetDeviceStatusProc>("GetDeviceStatus")())));
    } else if (op == L"android") {
      Result(Format("SwitchtoAndroid=%ld", static_cast<long>(Export<SwitchtoAndroidProc>("SwitchtoAndroid")())));
    } else if (op == L"displayoff") {
      Result(Format("DisplayOff=%ld", static_cast<long>(Export<DisplayOffProc>("DisplayOff")())));
    } else if (op == L"splash") {
      std::wstring path = next();
      // The path is passed as it stands; "(null)" has no special meaning for this operation.
      Export<WriteSplashtopInfoProc>("WriteSplashtopInfo")(path.c_str());
      Result("WriteSplashtopInfo");
    } else if (op == L"systemid") {
      const char* id = Export<GetSystemIDProc>("GetSystemID")();
      Result(std::string("GetSystemID=") + (id ? id : "(null)"));
    } else if (op == L"loaded") {
      std::wstring module = next();
      // GetModuleHandleW neither loads the module nor adds a reference, so the question does not
      // alter the answer.
      Result("loaded " + ToUtf8(module) + Format("=%d", GetModuleHandleW(module.c_str()) ? 1 : 0));
    } else if (op == L"registrations") {
      Result(Format("registrations=%d", broadcastRegistrations));
    } else if (op == L"env") {
      std::wstring name = next();
      std::wstring value = next();
      // Changes this process only, for the operations that follow on the command line, and adds no
      // result line.
      SetEnvironmentVariableW(name.c_str(), value.c_str());
    } else if (op == L"file") {
      std::wstring name = next();
      Result("file " + ToUtf8(name) + "=" + Escaped(test::ReadFileBytes(folder + L"\\" + name)));
    } else {
      // Operations before the unknown one have already run and left their lines.
      Result("unknown operation " + ToUtf8(op));
      return 2;
    }
  }
  return 0;
}
