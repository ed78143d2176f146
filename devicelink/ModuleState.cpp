/*
 * Holds the one shared record of the program directory and the identity text, where each refresh
 * either replaces the stored directory or empties it, so a refusal leaves no earlier value behind.
 */
#include "devicelink/ModuleState.h"

#include "common/ConnectionInfoFile.h"
#include "common/DebugOutput.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

namespace k3307::devicelink {
namespace {

constexpr char DirectoryRefused[] =
    "[K3307] refused the program directory: the connection info file's path would be %u characters, "
    "more than the %u the profile functions take: %s\n";

}  // namespace

ModuleState& ModuleState::Instance() {
  static ModuleState state;
  return state;
}

bool ModuleState::RefreshProgramDirectory() {
  std::wstring directory = k3307::ProgramDirectory();
  std::size_t pathLength = ConnectionInfoFileA(directory).Path().size();
  // The length excludes the terminator, so a path of MaxProfilePath - 1 characters passes and one
  // of MaxProfilePath is refused.
  if (pathLength >= MaxProfilePath) {
    // The path in the line is text only: the code page may show some characters as '?'.
    DebugOut(Format(DirectoryRefused, static_cast<unsigned>(pathLength),
                    static_cast<unsigned>(MaxProfilePath - 1), ToAnsi(directory).c_str()));
    FProgramDirectory.clear();
    return false;
  }
  FProgramDirectory = directory;
  return true;
}

// Rewrites the buffer in place, so a pointer taken earlier from Identity() shows the new text.
void ModuleState::SetIdentity(const std::wstring& text) {
  CopyToAnsiBuffer(text, FIdentity, BufferBytes);
}

}  // namespace k3307::devicelink
