#include "common/ProfileDraft.h"

#include <windows.h>

#include <utility>

#include "common/DebugOutput.h"
#include "common/TextConversion.h"

namespace k3307 {
namespace {

constexpr char CopyFailed[] = "[K3307] could not copy %s for a whole write (error %lu)\n";
constexpr char ReplaceFailed[] = "[K3307] could not replace %s; it keeps its previous values (error %lu)\n";

}  // namespace

ProfileDraft::ProfileDraft(std::wstring file, std::wstring draft) : FFile(std::move(file)), FDraft(std::move(draft)) {}

ProfileDraft::~ProfileDraft() {
  if (!FCommitted) DeleteFileW(FDraft.c_str());
}

bool ProfileDraft::Open() {
  // A draft left by an earlier run that was cut short is overwritten, or removed when
  // there is no file yet: the first write then creates the draft.
  if (CopyFileW(FFile.c_str(), FDraft.c_str(), FALSE)) return true;
  DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND && (DeleteFileW(FDraft.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND))
    return true;
  DebugOut(Format(CopyFailed, ToAnsi(FFile).c_str(), static_cast<unsigned long>(error)));
  return false;
}

bool ProfileDraft::Commit() {
  if (MoveFileExW(FDraft.c_str(), FFile.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    FCommitted = true;
    return true;
  }
  DebugOut(Format(ReplaceFailed, ToAnsi(FFile).c_str(), static_cast<unsigned long>(GetLastError())));
  return false;
}

}  // namespace k3307
