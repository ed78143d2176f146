#pragma once
#include <cstddef>
#include <string>

namespace k3307::devicelink {

// The library's state between export calls: written on first use, never locked (the
// exports run on the caller's one user-interface thread).
class ModuleState {
 public:
  // The identity buffer holds 255 bytes and the terminator.
  static constexpr std::size_t BufferBytes = 256;

  static ModuleState& Instance();

  // Recomputes the program directory from the process's executable, in UTF-16: the
  // folder's name may hold characters that the ANSI code page cannot spell. A directory
  // whose connection info file the profile functions cannot address is refused with a
  // debugger line and left empty, because a cut path would put the file somewhere else.
  bool RefreshProgramDirectory();
  const std::wstring& ProgramDirectory() const { return FProgramDirectory; }

  // The last identifying number read; its address is what GetSystemPID hands out.
  char* Identity() { return FIdentity; }
  void SetIdentity(const std::wstring& text);

  // Set once the process-wide COM security was found already fixed by someone else.
  bool SecurityAlreadyFixed() const { return FSecurityAlreadyFixed; }
  void MarkSecurityAlreadyFixed() { FSecurityAlreadyFixed = true; }

 private:
  std::wstring FProgramDirectory;
  char FIdentity[BufferBytes] = {};
  bool FSecurityAlreadyFixed = false;
};

}  // namespace k3307::devicelink
