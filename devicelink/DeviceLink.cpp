#include "devicelink/DeviceLink.h"

#include <optional>

#include "common/ConnectionInfoFile.h"
#include "common/DebugOutput.h"
#include "devicelink/ComThread.h"
#include "devicelink/FileSender.h"
#include "devicelink/ModuleState.h"
#include "devicelink/SystemIdentity.h"
#include "devicelink/TabletTransfer.h"

namespace k3307::devicelink {
namespace {

constexpr wchar_t RemoteDesktopInfoName[] = L"Info.ini";
constexpr char NotSent[] = "[K3307] the connection info file was not written, so nothing is sent to the tablet\n";

void SendToTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace) {
  ComThread::Run([&](HRESULT) { TransferToTablet(sourcePath, nameToReplace); });
}

// The writer of the file in the program directory; none when that directory is refused.
std::optional<ConnectionInfoWriter> ProgramDirectoryWriter() {
  ModuleState& state = ModuleState::Instance();
  if (!state.RefreshProgramDirectory()) return std::nullopt;
  return ConnectionInfoWriter(state.ProgramDirectory());
}

// Only a file that holds the values just written goes to the tablet: after a failed write
// the tablet keeps the copy it has.
void SendConnectionInfoIf(bool written, const ConnectionInfoWriter& writer) {
  if (written)
    SendToTablet(writer.Path(), connectinfo::FileName);
  else
    DebugOut(std::string(NotSent));
}

}  // namespace

char* RecordSystemPid() {
  ModuleState& state = ModuleState::Instance();
  bool directoryUsable = state.RefreshProgramDirectory();
  if (!ReadSystemIdentity(state)) return nullptr;
  if (directoryUsable) ConnectionInfoWriter(state.ProgramDirectory()).WriteSystemPid(state.Identity());
  return state.Identity();
}

void RecordConnectId(const std::string& id) {
  auto writer = ProgramDirectoryWriter();
  if (writer) SendConnectionInfoIf(writer->WriteConnectId(id), *writer);
}

void RecordWiFi(const WiFiValues& values, bool withBackup) {
  auto writer = ProgramDirectoryWriter();
  if (!writer) return;
  bool written = withBackup ? writer->WriteWiFiWithBackup(values) : writer->WriteWiFi(values);
  SendConnectionInfoIf(written, *writer);
}

// The program directory plays no part here, so a long one is no reason to refuse. A
// remote-desktop server that is gone leaves no file, and the tablet must not go on
// pointing at it; a file that is there but cannot be read says nothing of the server, so
// the tablet keeps its copy.
void SendRemoteDesktopInfo(const std::wstring& path) {
  if (!IsMissingFile(path)) return SendToTablet(path, RemoteDesktopInfoName);
  ComThread::Run([&](HRESULT) { RemoveFromTablet(path, RemoteDesktopInfoName); });
}

}  // namespace k3307::devicelink
