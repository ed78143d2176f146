#include "devicelink/ModuleState.h"

#include <cstring>

#include "common/DebugOutput.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

namespace k3307::devicelink {
namespace {

constexpr char DirectoryRefused[] =
    "[K3307] refused the program directory: %u bytes, more than the 255 it may hold: %s\n";

}  // namespace

ModuleState& ModuleState::Instance() {
  static ModuleState state;
  return state;
}

bool ModuleState::RefreshProgramDirectory() {
  std::string directory = ProgramDirectoryA();
  if (directory.size() >= BufferBytes) {
    DebugOut(Format(DirectoryRefused, static_cast<unsigned>(directory.size()), directory.c_str()));
    FProgramDirectory[0] = '\0';
    return false;
  }
  std::memcpy(FProgramDirectory, directory.c_str(), directory.size() + 1);
  return true;
}

void ModuleState::SetIdentity(const std::wstring& text) {
  CopyToAnsiBuffer(text, FIdentity, BufferBytes);
}

}  // namespace k3307::devicelink
