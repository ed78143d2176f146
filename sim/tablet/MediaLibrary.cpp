/*
 * Computes a large media tree from a single number of files, without storing any object. An id
 * consists of a level prefix and an index, and parents, names and children all follow from that
 * index by arithmetic. PlaceOf decodes an id and is the gate for Owns, Find and Children. Find
 * goes from child to parent and Children from parent to child, so their formulas must stay each
 * other's inverse.
 */
#include "sim/tablet/MediaLibrary.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "sim/tablet/ObjectTable.h"

namespace k3307::tablet {
namespace {

constexpr const wchar_t* StandardNames[] = {L"DCIM", L"Download", L"Pictures", L"Music", L"Android"};
constexpr unsigned long StandardCount = std::size(StandardNames);
constexpr unsigned long FoldersPerFolder = 10;
constexpr unsigned long FilesPerAlbum = 100;
constexpr ULONGLONG FileBytes = 2 * 1024 * 1024;

// Identifiers by level and index: "ms2" (a standard folder), "mf14", "ma140", "mi14000".
constexpr wchar_t StandardPrefix[] = L"ms";
constexpr wchar_t FolderPrefix[] = L"mf";
constexpr wchar_t AlbumPrefix[] = L"ma";
constexpr wchar_t FilePrefix[] = L"mi";

// Rounds up so that a partly filled group still gets a folder: 101 files at 100 each give 200 /
// 100 = 2, and 0 files give 0.
unsigned long CeilDivide(unsigned long a, unsigned long b) { return (a + b - 1) / b; }

std::wstring IdOf(const wchar_t* prefix, unsigned long index) { return prefix + std::to_wstring(index); }

}  // namespace

// A setting of 0 files differs from no setting: the standard folders then exist but are empty.
MediaLibrary::MediaLibrary(const DeviceSettings& device)
    : FPresent(device.MediaObjects.has_value()), FFiles(device.MediaObjects.value_or(0)) {}

// Each level follows from the one below. For example, 14001 files need 141 albums, and these need
// 15 folders.
unsigned long MediaLibrary::Count(Level level) const {
  unsigned long albums = CeilDivide(FFiles, FilesPerAlbum);
  switch (level) {
    case Level::Standard: return FPresent ? StandardCount : 0;
    case Level::Folder: return CeilDivide(albums, FoldersPerFolder);
    case Level::Album: return albums;
    case Level::File: return FFiles;
    default: return 0;
  }
}

MediaLibrary::Place MediaLibrary::PlaceOf(const std::wstring& id) const {
  // The shortest valid id is a two-character prefix and one digit.
  if (!FPresent || id.size() < 3 || id[0] != L'm') return {};
  const std::pair<const wchar_t*, Level> prefixes[] = {
      {StandardPrefix, Level::Standard}, {FolderPrefix, Level::Folder}, {AlbumPrefix, Level::Album}, {FilePrefix, Level::File}};
  for (const auto& [prefix, level] : prefixes) {
    if (id.rfind(prefix, 0) != 0) continue;
    wchar_t* end = nullptr;
    // The offset 2 relies on each prefix being two characters long.
    unsigned long index = std::wcstoul(id.c_str() + 2, &end, 10);
    // Rebuilding the id and comparing admits only one spelling per object: "mi007" parses as 7 but
    // is rebuilt as "mi7" and refused. The range check also catches numbers too large for wcstoul,
    // which come back as its maximum.
    if (!end || *end || index >= Count(level) || IdOf(prefix, index) != id) return {};
    return {level, index};
  }
  return {};
}

bool MediaLibrary::Owns(const std::wstring& id) const { return PlaceOf(id).Kind != Level::None; }

// Builds the object on each call; an id that PlaceOf refuses gives nullopt.
std::optional<TabletObject> MediaLibrary::Find(const std::wstring& id) const {
  Place place = PlaceOf(id);
  auto folder = [&](const std::wstring& parent, const std::wstring& name) {
    return TabletObject{id, parent, name, name, L"", true, 0};
  };
  switch (place.Kind) {
    case Level::Standard:
      return folder(ObjectTable::StorageId, StandardNames[place.Index]);
    case Level::Folder:
      // Folders are dealt out to the standard folders in turn: folder 7 belongs to "ms2", as 7 % 5
      // is 2.
      return folder(IdOf(StandardPrefix, place.Index % StandardCount), L"Folder " + std::to_wstring(place.Index));
    case Level::Album:
      // Albums fill their folders in blocks instead, so album 27 belongs to "mf2".
      return folder(IdOf(FolderPrefix, place.Index / FoldersPerFolder), L"Album " + std::to_wstring(place.Index));
    case Level::File: {
      std::wstring name = L"IMG_" + std::to_wstring(place.Index);
      // File 1234 lies in "ma12" and is called "IMG_1234.jpg".
      return TabletObject{id, IdOf(AlbumPrefix, place.Index / FilesPerAlbum), name, name + L".jpg", L"", false,
                          FileBytes};
    }
    default:
      return std::nullopt;
  }
}

// Returns the ids of direct children only; a file or an unknown id gives an empty list.
std::vector<std::wstring> MediaLibrary::Children(const std::wstring& parentId) const {
  std::vector<std::wstring> children;
  auto range = [&](const wchar_t* prefix, unsigned long first, unsigned long end, unsigned long step) {
    for (unsigned long index = first; index < end; index += step) children.push_back(IdOf(prefix, index));
  };
  if (parentId == ObjectTable::StorageId) {
    range(StandardPrefix, 0, Count(Level::Standard), 1);
    return children;
  }
  Place place = PlaceOf(parentId);
  switch (place.Kind) {
    case Level::Standard:
      // Steps by the number of standard folders to undo the modulo in Find: "ms2" gets "mf2",
      // "mf7", "mf12" and so on.
      range(FolderPrefix, place.Index, Count(Level::Folder), StandardCount);
      break;
    case Level::Folder:
      // The upper bound is cut to the existing albums because the last folder may be partly
      // filled: with 141 albums, "mf14" covers 140 to 149 but lists only "ma140".
      range(AlbumPrefix, place.Index * FoldersPerFolder,
            std::min(Count(Level::Album), (place.Index + 1) * FoldersPerFolder), 1);
      break;
    case Level::Album:
      // The last album is cut in the same way: with 14001 files, "ma140" lists just "mi14000".
      range(FilePrefix, place.Index * FilesPerAlbum, std::min(Count(Level::File), (place.Index + 1) * FilesPerAlbum),
            1);
      break;
    default:
      break;
  }
  return children;
}

}  // namespace k3307::tablet
