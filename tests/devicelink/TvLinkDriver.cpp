// Calls the exports of the TvInterface.dll beside it, as the bridge does, in the order its
// arguments give, so a test controls the program directory (this program's folder) and
// sees every call's debugger lines:
//   pid | connectid=ID | wifi=SSID|PASSWORD|KEY | wifinobak=... | rdinfo=PATH | sta | mta
// Values are percent-encoded (%0D, %0A, %7C, %25). sta/mta start COM on the thread first.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/LibraryBinding.h"
#include "devicelink/TvInterface.h"

namespace {

using namespace k3307::tvinterface;

// Turns each percent sign followed by two characters into the one character those hex digits give,
// so "a%7Cb" becomes "a|b". A percent sign with fewer than two characters after it is copied as it
// stands.
std::wstring Decode(const std::wstring& text) {
  std::wstring out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'%' && i + 2 < text.size()) {
      out += static_cast<wchar_t>(std::wcstoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Ansi(const std::wstring& text) {
  // With -1 as the input length the count includes the terminating null, so the string is made one
  // shorter and the second call writes that null onto the string's own terminator. A failed
  // conversion counts 0 and gives an empty string.
  int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(length > 0 ? length - 1 : 0, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), length, nullptr, nullptr);
  return out;
}

// Splits before decoding, so an encoded bar stays inside its field: "a%7Cb|c" gives "a|b" and "c".
// Empty text still gives one empty part.
std::vector<std::string> SplitBars(const std::wstring& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    auto bar = text.find(L'|', start);
    parts.push_back(Ansi(Decode(text.substr(start, bar == std::wstring::npos ? bar : bar - start))));
    if (bar == std::wstring::npos) return parts;
    start = bar + 1;
  }
}

void Say(const std::string& line) { OutputDebugStringA(("driver: " + line + "\n").c_str()); }

}  // namespace

int main() {
  int count = 0;
  // Parsed from the wide command line, since the arguments of a narrow main would already have
  // been through the ANSI code page. The array is one block, released by the single LocalFree at
  // the end.
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  wchar_t path[MAX_PATH * 4] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
  std::wstring library = path;
  library = library.substr(0, library.rfind(L'\\')) + L"\\TvInterface.dll";
  HMODULE module = LoadLibraryW(library.c_str());
  if (!module) {
    Say("cannot load TvInterface.dll");
    return 2;
  }
  auto getSystemPid = k3307::Resolve<GetSystemPIDFunction>(module, "GetSystemPID");
  auto setConnectId = k3307::Resolve<SetConnectIDFunction>(module, "SetConnectID");
  auto setWiFi = k3307::Resolve<SetWiFiInfoFunction>(module, "SetWiFiInfo");
  auto setWiFiNoBak = k3307::Resolve<SetWiFiInfoNoBakFunction>(module, "SetWiFiInfoNoBak");
  auto reWriteRdInfo = k3307::Resolve<ReWriteRDInfoFunction>(module, "ReWriteRDInfo");
  // All five exports must resolve before the first command runs, even those that no argument asks
  // for.
  if (!getSystemPid || !setConnectId || !setWiFi || !setWiFiNoBak || !reWriteRdInfo) {
    Say("an export is missing");
    return 3;
  }

  for (int i = 1; i < count; ++i) {
    std::wstring command = arguments[i];
    std::wstring value;
    // Only the first equals sign separates, so "wifi=a=b" has the value "a=b". The value must be
    // copied out before the command is cut short.
    auto equals = command.find(L'=');
    if (equals != std::wstring::npos) {
      value = command.substr(equals + 1);
      command.resize(equals);
    }
    if (command == L"pid") {
      char* identity = getSystemPid();
      char line[512];
      std::snprintf(line, sizeof line, "GetSystemPID -> %p '%s'", static_cast<void*>(identity),
                    identity ? identity : "(null)");
      Say(identity ? line : "GetSystemPID -> null");
    } else if (command == L"connectid") {
      setConnectId(Ansi(Decode(value)).c_str());
    } else if (command == L"wifi" || command == L"wifinobak") {
      auto parts = SplitBars(value);
      // Makes indexes 0 to 2 valid whatever was given: "home|pw" gets an empty third field, and a
      // fourth is dropped.
      parts.resize(3);
      (command == L"wifi" ? setWiFi : setWiFiNoBak)(parts[0].c_str(), parts[1].c_str(), parts[2].c_str());
    } else if (command == L"rdinfo") {
      reWriteRdInfo(Decode(value).c_str());
    } else if (command == L"sta" || command == L"mta") {
      // The result is logged as a signed decimal: 0 for a first start, 1 when COM was already
      // started in the same mode, and a negative number when the other mode is in force.
      HRESULT started = CoInitializeEx(nullptr, command == L"sta" ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED);
      Say("COM started: " + std::to_string(static_cast<long>(started)));
    } else {
      Say("unknown command");
      return 4;
    }
    // Closes each command's output, so the debugger lines between two of these belong to one call.
    Say("done");
  }
  LocalFree(arguments);
  return 0;
}
