#pragma once
#include <string>

namespace k3307::test {

// A file that can be read but not written, for as long as this lives. Tests run as root
// under Wine, where the read-only attribute stops no write: the file is made immutable on
// the Linux side (chattr +i), which refuses every write, rename over it and delete, while
// reads work as before.
class ImmutableFile {
 public:
  explicit ImmutableFile(const std::wstring& path);
  ~ImmutableFile();
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;

  // False when the file could not be made so (no chattr, not root, a file system without
  // the flag); the reason is in Problem().
  bool Holds() const { return FHolds; }
  const std::string& Problem() const { return FProblem; }

 private:
  std::wstring FPath;
  bool FHolds = false;
  std::string FProblem;
};

}  // namespace k3307::test
