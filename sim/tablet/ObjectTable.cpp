/*
 * Gives the files of a folder lasting identities: a text table maps each object id to its parent,
 * its names and its relative path. Load, AddFile, Remove and Rename first take the Lock and then
 * call Refresh, which rereads the table, aligns it with the folder and writes it back if that
 * changed anything. Find, Children and NameTaken answer from FEntries as the last of these calls
 * left them, without rereading the table, so Load comes first. Find and Children also merge in the
 * objects of FMedia and FStrange, which never enter the table.
 */
#include "sim/tablet/ObjectTable.h"

#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <sstream>

#include "common/TextConversion.h"
#include "common/UniqueHandle.h"

namespace k3307::tablet {
namespace {

constexpr DWORD LockWaitMs = 10000;
constexpr char NextIdTag[] = "next";

// Empty fields are kept, so four tabs always make five fields; ReadEntries tells the kinds of line
// apart by that count.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    auto tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// File names compare as the file system does: without regard to case.
bool SameFileName(const std::wstring& a, const std::wstring& b) {
  // An ordinal comparison does not depend on the user's locale.
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// True for folders as well as files.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
  return folder.empty() ? name : folder + L"\\" + name;
}

// Cuts at the last dot only, so a.tar.gz gives a.tar. A name that merely starts with a dot, such
// as .hidden, has no extension and stays whole.
std::wstring StemOf(const std::wstring& fileName) {
  auto dot = fileName.rfind(L'.');
  return dot == std::wstring::npos || dot == 0 ? fileName : fileName.substr(0, dot);
}

std::vector<std::pair<std::wstring, bool>> FolderEntries(const std::wstring& folder) {
  std::vector<std::pair<std::wstring, bool>> entries;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    entries.emplace_back(name, (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // A sorted list makes the order in which AddUnknownFiles gives out new ids independent of the
  // order the file system lists in.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The contents go first, because RemoveDirectoryW removes only an empty folder.
void RemoveTree(const std::wstring& path) {
  for (const auto& [name, isFolder] : FolderEntries(path)) {
    std::wstring child = path + L"\\" + name;
    if (isFolder)
      RemoveTree(child);
    else
      DeleteFileW(child.c_str());
  }
  RemoveDirectoryW(path.c_str());
}

}  // namespace

// The table file held open without sharing for the length of one read-change-write.
class ObjectTable::Lock {
 public:
  explicit Lock(const std::wstring& path) {
    DWORD start = GetTickCount();
    for (;;) {
      // Share mode 0 is the lock itself: while this handle is open, any other open of the file
      // fails. OPEN_ALWAYS creates a missing table, which then reads as empty text.
      FFile = OwnHandle(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
      if (FFile) return;
      FError = GetLastError();
      // Only a sharing violation means that someone else holds the table and is worth waiting for;
      // other errors end the wait at once. The unsigned difference stays right when GetTickCount
      // wraps round to zero.
      if (FError != ERROR_SHARING_VIOLATION || GetTickCount() - start > LockWaitMs) return;
      Sleep(5);
    }
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  HRESULT Result() const { return FFile ? S_OK : HRESULT_FROM_WIN32(FError); }

  std::string Read() const {
    std::string text;
    char chunk[4096];
    DWORD read = 0;
    SetFilePointer(FFile.get(), 0, nullptr, FILE_BEGIN);
    while (ReadFile(FFile.get(), chunk, sizeof chunk, &read, nullptr) && read > 0) text.append(chunk, read);
    return text;
  }

  void Write(const std::string& text) const {
    SetFilePointer(FFile.get(), 0, nullptr, FILE_BEGIN);
    DWORD written = 0;
    WriteFile(FFile.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    // Cuts off the tail of a longer old table: 300 bytes written over 500 would otherwise leave
    // 200 stale ones behind.
    SetEndOfFile(FFile.get());
  }

 private:
  UniqueHandle FFile;
  DWORD FError = ERROR_SUCCESS;
};

ObjectTable::ObjectTable(const DeviceSettings& device) : FDevice(device), FMedia(device), FStrange(device) {
  while (FDevice.Folder.size() > 3 && (FDevice.Folder.back() == L'\\' || FDevice.Folder.back() == L'/'))
    FDevice.Folder.pop_back();
  FTablePath = FDevice.Folder + L".objects";
}

HRESULT ObjectTable::Load() {
  Lock lock(FTablePath);
  if (FAILED(lock.Result())) return lock.Result();
  return Refresh(lock);
}

// Needs the caller's lock for its whole length, since it may write back what it read. It replaces
// FEntries, so pointers from EntryOf do not survive it.
HRESULT ObjectTable::Refresh(Lock& lock) {
  if (!Exists(FDevice.Folder)) SHCreateDirectoryExW(nullptr, FDevice.Folder.c_str(), nullptr);
  ReadEntries(lock.Read());
  if (Synchronise()) lock.Write(WriteEntries());
  return S_OK;
}

void ObjectTable::ReadEntries(const std::string& text) {
  FEntries.clear();
  FNextId = 1;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto fields = SplitTabs(line);
    if (fields.size() == 2 && fields[0] == NextIdTag) {
      // The leading zero lets an empty field convert to 0 instead of throwing, and the maximum
      // keeps the counter at 1 or more.
      FNextId = std::max(FNextId, std::stoul("0" + fields[1]));
    } else if (fields.size() == 5) {
      FEntries.push_back({FromUtf8(fields[0]), FromUtf8(fields[1]), FromUtf8(fields[2]),
                          FromUtf8(fields[3]), FromUtf8(fields[4])});
    }
  }
}

// Field order and count must match ReadEntries. The counter is stored too, so that the id of a
// deleted object is not given out again.
std::string ObjectTable::WriteEntries() const {
  std::string text = std::string(NextIdTag) + "\t" + std::to_string(FNextId) + "\n";
  for (const Entry& entry : FEntries)
    text += ToUtf8(entry.Id) + "\t" + ToUtf8(entry.ParentId) + "\t" + ToUtf8(entry.Name) + "\t" +
            ToUtf8(entry.OriginalFileName) + "\t" + ToUtf8(entry.RelativePath) + "\n";
  return text;
}

// Drops objects whose data vanished (and, in turn, their children), then adds files
// that are not objects yet. True when the table changed.
bool ObjectTable::Synchronise() {
  bool changed = false;
  // Repeats until a pass drops nothing: a child listed before its parent is still no orphan when
  // the parent goes, and is caught by the next pass.
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (auto entry = FEntries.begin(); entry != FEntries.end();) {
      bool orphan = entry->ParentId != StorageId && !EntryOf(entry->ParentId);
      if (orphan || !Exists(FullPathOf(entry->RelativePath))) {
        entry = FEntries.erase(entry);
        dropped = changed = true;
      } else {
        ++entry;
      }
    }
  }
  // A file moved by hand loses its old entry above and comes back here as a new object with a new
  // id.
  AddUnknownFiles(L"", StorageId, changed);
  return changed;
}

void ObjectTable::AddUnknownFiles(const std::wstring& relativeFolder, const std::wstring& parentId,
                                  bool& changed) {
  for (const auto& [name, isFolder] : FolderEntries(FullPathOf(relativeFolder))) {
    std::wstring relative = Join(relativeFolder, name);
    // Looks for the data path, not the object's file name: an object A.jpg whose data lies in A
    // (1).jpg is recognised by the latter and not added twice.
    auto known = std::find_if(FEntries.begin(), FEntries.end(),
                              [&](const Entry& entry) { return SameFileName(entry.RelativePath, relative); });
    std::wstring id;
    if (known != FEntries.end()) {
      id = known->Id;
    } else {
      id = L"o" + std::to_wstring(FNextId++);
      FEntries.push_back({id, parentId, isFolder ? name : StemOf(name), name, relative});
      changed = true;
    }
    // Known folders are searched too, since new files may lie inside them. The id is a copy
    // because push_back can invalidate the iterator.
    if (isFolder) AddUnknownFiles(relative, id, changed);
  }
}

const ObjectTable::Entry* ObjectTable::EntryOf(const std::wstring& id) const {
  for (const Entry& entry : FEntries)
    if (entry.Id == id) return &entry;
  return nullptr;
}

ObjectTable::Entry* ObjectTable::EntryOf(const std::wstring& id) {
  return const_cast<Entry*>(static_cast<const ObjectTable*>(this)->EntryOf(id));
}

// Compares exactly, unlike SameFileName, so a.jpg does not block A.jpg in the same parent.
bool ObjectTable::NameTaken(const std::wstring& parentId, const std::wstring& originalFileName) const {
  for (const Entry& entry : FEntries)
    if (entry.ParentId == parentId && entry.OriginalFileName == originalFileName) return true;
  return false;
}

// Tab and line breaks are refused along with the characters Windows forbids, because they would
// split an entry's line in the table.
bool ObjectTable::UsableFileName(const std::wstring& name) {
  return !name.empty() && name != L"." && name != L".." &&
         name.find_first_of(L"\\/:*?\"<>|\t\r\n") == std::wstring::npos;
}

std::wstring ObjectTable::FullPathOf(const std::wstring& relativePath) const {
  return relativePath.empty() ? FDevice.Folder : FDevice.Folder + L"\\" + relativePath;
}

TabletObject ObjectTable::ObjectOf(const Entry& entry) const {
  TabletObject object{entry.Id, entry.ParentId, entry.Name, entry.OriginalFileName,
                      FullPathOf(entry.RelativePath)};
  // Kind and size come from the disk at each call and are not in the table. If the data is gone by
  // now, the object reads as a file of size 0.
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (GetFileAttributesExW(object.DataPath.c_str(), GetFileExInfoStandard, &data)) {
    object.IsContainer = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    object.Size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  }
  return object;
}

std::optional<TabletObject> ObjectTable::Find(const std::wstring& id) const {
  if (id == RootId) return TabletObject{RootId, L"", FDevice.RootName, L"", L"", true};
  if (id == StorageId) return TabletObject{StorageId, RootId, FDevice.StorageName, L"", FDevice.Folder, true};
  if (FMedia.Owns(id)) return FMedia.Find(id);
  if (FStrange.Owns(id)) return FStrange.Find(id);
  // Only now is the table searched; the fixed ids and the two device-only sources are asked first.
  const Entry* entry = EntryOf(id);
  if (!entry) return std::nullopt;
  return ObjectOf(*entry);
}

std::vector<std::wstring> ObjectTable::Children(const std::wstring& parentId) const {
  if (parentId == RootId) return {StorageId};
  std::vector<std::wstring> children = FMedia.Children(parentId);
  for (auto& strange : FStrange.Children(parentId)) children.push_back(std::move(strange));
  for (const Entry& entry : FEntries)
    if (entry.ParentId == parentId) children.push_back(entry.Id);
  return children;
}

// Numbers the stem until no file has the name: with a.jpg on disk, A.jpg becomes A (1).jpg, as the
// file system ignores case. This changes only the data's name; the object keeps the name it was
// given.
std::wstring ObjectTable::FreeDataName(const std::wstring& relativeFolder,
                                       const std::wstring& fileName) const {
  std::wstring candidate = fileName;
  std::wstring stem = StemOf(fileName);
  std::wstring extension = stem.size() == fileName.size() ? L"" : fileName.substr(stem.size());
  for (int copy = 1; Exists(FullPathOf(Join(relativeFolder, candidate))); ++copy)
    candidate = stem + L" (" + std::to_wstring(copy) + L")" + extension;
  return candidate;
}

HRESULT ObjectTable::AddFile(const std::wstring& parentId, const std::wstring& name,
                             const std::wstring& originalFileName, const std::wstring& dataFile,
                             std::wstring& newId) {
  Lock lock(FTablePath);
  if (FAILED(lock.Result())) return lock.Result();
  Refresh(lock);

  std::wstring relativeFolder;
  if (parentId != StorageId) {
    // Only folders in the table can take files; a parent that belongs to FMedia or FStrange has no
    // entry and ends as not found.
    const Entry* parent = EntryOf(parentId);
    if (!parent || !ObjectOf(*parent).IsContainer) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
    relativeFolder = parent->RelativePath;
  }
  if (NameTaken(parentId, originalFileName)) return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);
  std::wstring relative = Join(relativeFolder, FreeDataName(relativeFolder, originalFileName));
  // Without the replace flag, the move fails rather than overwrite a file that appeared after
  // FreeDataName looked. The id is given out only once the data is in place.
  if (!MoveFileExW(dataFile.c_str(), FullPathOf(relative).c_str(), MOVEFILE_COPY_ALLOWED))
    return HRESULT_FROM_WIN32(GetLastError());
  newId = L"o" + std::to_wstring(FNextId++);
  FEntries.push_back({newId, parentId, name, originalFileName, relative});
  lock.Write(WriteEntries());
  return S_OK;
}

HRESULT ObjectTable::Remove(const std::wstring& id, bool recursive) {
  Lock lock(FTablePath);
  if (FAILED(lock.Result())) return lock.Result();
  Refresh(lock);

  if (id == RootId || id == StorageId || DeviceOnly(id)) return E_ACCESSDENIED;
  const Entry* entry = EntryOf(id);
  if (!entry) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  // A copy, because Synchronise below erases the entry that the pointer refers to.
  TabletObject object = ObjectOf(*entry);
  if (object.IsContainer) {
    if (!recursive && !Children(id).empty()) return HRESULT_FROM_WIN32(ERROR_DIR_NOT_EMPTY);
    RemoveTree(object.DataPath);
  } else if (!DeleteFileW(object.DataPath.c_str())) {
    return HRESULT_FROM_WIN32(GetLastError());
  }
  // With the data gone, this drops the object's entry and those of everything that was below it.
  Synchronise();
  lock.Write(WriteEntries());
  return S_OK;
}

HRESULT ObjectTable::Rename(const std::wstring& id, const std::wstring& newFileName) {
  Lock lock(FTablePath);
  if (FAILED(lock.Result())) return lock.Result();
  Refresh(lock);

  if (id == RootId || id == StorageId || DeviceOnly(id)) return E_ACCESSDENIED;
  // Must follow Refresh, which rebuilds the vector this pointer points into.
  Entry* entry = EntryOf(id);
  if (!entry) return HRESULT_FROM_WIN32(ERROR_NOT_FOUND);
  if (!UsableFileName(newFileName)) return E_INVALIDARG;
  // Tested before NameTaken, which would find the object itself and refuse its own name.
  if (entry->OriginalFileName == newFileName) return S_OK;
  if (NameTaken(entry->ParentId, newFileName)) return HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS);

  // The data stays in its folder: for Music\a.mp3 the folder part is Music, and without a
  // backslash it is the storage folder itself.
  auto slash = entry->RelativePath.rfind(L'\\');
  std::wstring relativeFolder = slash == std::wstring::npos ? L"" : entry->RelativePath.substr(0, slash);
  std::wstring relative = Join(relativeFolder, FreeDataName(relativeFolder, newFileName));
  if (!MoveFileExW(FullPathOf(entry->RelativePath).c_str(), FullPathOf(relative).c_str(), 0))
    return HRESULT_FROM_WIN32(GetLastError());
  // Changed only after the move succeeded, so a failed one leaves entry and data in agreement.
  entry->OriginalFileName = newFileName;
  entry->RelativePath = relative;
  lock.Write(WriteEntries());
  return S_OK;
}

std::wstring ObjectTable::IncomingFile() const {
  // Process id and counter keep names apart between processes and between threads. Lying beside
  // the folder, unfinished data is not picked up by AddUnknownFiles.
  static std::atomic<unsigned> counter{0};
  return FDevice.Folder + L".incoming-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(counter++);
}

}  // namespace k3307::tablet
