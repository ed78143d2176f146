// Linked into the tests' own "maker" builds of the device maker's components, so that a
// test can tell whose file ran: when the module is loaded, or the program started, it
// appends "NAME FULL-PATH" to maker-components.log beside itself.
#include <windows.h>

#include "common/LogFile.h"
#include "common/ProgramDirectory.h"
#include "common/TextConversion.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

struct MakerMark {
  MakerMark() {
    wchar_t path[MAX_PATH * 2] = {};
    GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH * 2);
    k3307::AppendToLog(k3307::OwnModuleDirectory() + L"\\maker-components.log",
                       std::string(K3307_MAKER_MARK) + " " + k3307::ToUtf8(path) + "\r\n");
  }
} mark;

}  // namespace
