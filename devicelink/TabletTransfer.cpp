#include "devicelink/TabletTransfer.h"

#include <wrl/client.h>

#include "common/DebugOutput.h"
#include "devicelink/DeviceChooser.h"
#include "devicelink/FileSender.h"
#include "devicelink/ObjectDeletion.h"
#include "devicelink/ObjectRename.h"
#include "devicelink/StorageSearch.h"

namespace k3307::devicelink {
namespace {

// The new copy travels under a name the tablet does not read and takes the real name only
// once it is complete on the device; the previous copy steps aside under another name until
// then, so it can be put back.
constexpr wchar_t IncomingSuffix[] = L".new";
constexpr wchar_t OutgoingSuffix[] = L".old";

constexpr wchar_t PreviousKept[] = L"! The device keeps its previous '%ws'\n";
constexpr wchar_t ReplacedByRenaming[] = L"The new '%ws' took the place of the previous copy by renaming.\n";
constexpr wchar_t ReplacedBySendingAgain[] =
    L"The device refused renaming, so its previous '%ws' was deleted and the file sent again under its own name.\n";
constexpr wchar_t NewCopyWaits[] =
    L"! The device holds no '%ws' now; the complete new copy stays as '%ws' until the next send\n";
constexpr wchar_t SourceGone[] = L"The file (%ws) does not exist, so the device's '%ws' is deleted.\n";

// The names one file has on the tablet during a send.
struct CopyNames {
  CopyNames(const std::wstring& sourcePath, const std::wstring& nameToReplace)
      : Previous(nameToReplace),
        New(FileNameOf(sourcePath)),
        Incoming(New + IncomingSuffix),
        Outgoing(nameToReplace + OutgoingSuffix) {}

  std::wstring Previous;  // the copy in use, which the tablet reads
  std::wstring New;       // the name the new copy ends under: the source's own
  std::wstring Incoming;
  std::wstring Outgoing;
};

// What the tablet's storage holds of one file: the copy in use and the leftovers of an
// earlier send that was cut off.
struct StoredCopies {
  std::wstring Previous;
  std::wstring StaleIncoming;
  std::wstring StaleOutgoing;
};

StoredCopies FindStoredCopies(IPortableDevice* device, const CopyNames& names) {
  StorageSearch search(device);
  auto found = search.FindEach(search.FindStorage(), {names.Previous, names.Incoming, names.Outgoing});
  return {found[0], found[1], found[2]};
}

void DeleteIfThere(IPortableDevice* device, const std::wstring& objectId) {
  if (!objectId.empty()) DeleteObject(device, objectId);
}

// One send of the checked source in place of the tablet's copy.
class Replacement {
 public:
  Replacement(IPortableDevice* device, const std::wstring& sourcePath, IStream* source,
              const std::wstring& nameToReplace)
      : FDevice(device), FSourcePath(sourcePath), FSource(source), FNames(sourcePath, nameToReplace) {}

  void Run() {
    StoredCopies stored = FindStoredCopies(FDevice, FNames);
    if (stored.Previous.empty())
      SendFirst(stored);
    else
      Replace(stored);
  }

 private:
  std::wstring Send(const std::wstring& fileName) { return SendFile(FDevice, FSourcePath, FSource, fileName); }
  void Kept() { DebugOut(Format(PreviousKept, FNames.Previous.c_str())); }

  // Nothing to lose: the file goes straight under its own name, and what an earlier send
  // left (a complete new copy among it) goes only once the file is there.
  void SendFirst(const StoredCopies& stored) {
    if (Send(FNames.New).empty()) return;
    DeleteIfThere(FDevice, stored.StaleIncoming);
    DeleteIfThere(FDevice, stored.StaleOutgoing);
  }

  void Replace(const StoredCopies& stored) {
    DeleteIfThere(FDevice, stored.StaleIncoming);
    std::wstring sent = Send(FNames.Incoming);
    if (sent.empty()) return Kept();
    // The previous copy still has its name, so the new one may go.
    if (!stored.StaleOutgoing.empty() && !DeleteObject(FDevice, stored.StaleOutgoing)) {
      DeleteObject(FDevice, sent);
      return Kept();
    }
    PutInPlace(stored.Previous, sent);
  }

  // A phone's media transfer service neither holds two files of one name in a folder nor
  // renames onto a taken name, so the previous copy is renamed aside first and deleted
  // only once the new copy has its name. A device that refuses renames gets the file the
  // old way.
  void PutInPlace(const std::wstring& previous, const std::wstring& sent) {
    if (RenameObject(FDevice, previous, FNames.Outgoing)) {
      if (RenameObject(FDevice, sent, FNames.New)) {
        DeleteObject(FDevice, previous);
        DebugOut(Format(ReplacedByRenaming, FNames.New.c_str()));
        return;
      }
      // Stuck aside, the previous copy leaves its name free for the file.
      if (!RenameObject(FDevice, previous, FNames.Previous)) return SendAgain(sent, previous);
    }
    if (!DeleteObject(FDevice, previous)) {
      DeleteObject(FDevice, sent);
      return Kept();
    }
    SendAgain(sent, L"");
  }

  // The checked source once more, under its own name; the complete new copy goes only
  // once the file is there.
  void SendAgain(const std::wstring& sent, const std::wstring& aside) {
    if (Send(FNames.New).empty()) {
      DebugOut(Format(NewCopyWaits, FNames.Previous.c_str(), FNames.Incoming.c_str()));
      return;
    }
    DeleteObject(FDevice, sent);
    DeleteIfThere(FDevice, aside);
    DebugOut(Format(ReplacedBySendingAgain, FNames.Previous.c_str()));
  }

  IPortableDevice* FDevice;
  const std::wstring& FSourcePath;
  IStream* FSource;
  CopyNames FNames;
};

}  // namespace

void TransferToTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace) {
  auto source = OpenSource(sourcePath);
  if (!source) return;
  auto device = ChooseTablet();
  if (!device) return;
  Replacement(device.Get(), sourcePath, source.Get(), nameToReplace).Run();
  device->Close();
}

void RemoveFromTablet(const std::wstring& sourcePath, const std::wstring& nameToReplace) {
  DebugOut(Format(SourceGone, sourcePath.c_str(), nameToReplace.c_str()));
  auto device = ChooseTablet();
  if (!device) return;
  StoredCopies stored = FindStoredCopies(device.Get(), CopyNames(sourcePath, nameToReplace));
  for (const std::wstring& copy : {stored.Previous, stored.StaleIncoming, stored.StaleOutgoing})
    DeleteIfThere(device.Get(), copy);
  device->Close();
}

}  // namespace k3307::devicelink
