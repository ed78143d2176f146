#pragma once
#include <string>

namespace k3307 {

// A copy of a profile file that a group of writes goes to, and that then takes the file's
// place in one rename. Every WritePrivateProfileString call rewrites the whole file: a
// group written in place and failing half way would leave some keys new and some old.
// Through a draft the file holds either all of the group or none of it, and its bytes are
// still those that the profile functions write. A draft that is not committed is deleted.
class ProfileDraft {
 public:
  ProfileDraft(std::wstring file, std::wstring draft);
  ~ProfileDraft();
  ProfileDraft(const ProfileDraft&) = delete;
  ProfileDraft& operator=(const ProfileDraft&) = delete;

  // The copy to write to; false, with a debugger line, when it could not be made.
  bool Open();
  const std::wstring& Path() const { return FDraft; }
  // Puts the draft in the file's place; false, with a debugger line, when the file stays
  // as it was.
  bool Commit();

 private:
  std::wstring FFile;
  std::wstring FDraft;
  bool FCommitted = false;
};

}  // namespace k3307
